#include "engine/physics/detail/DynamicsWorld.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine::detail {
namespace {

// Islands of the bodies that touch; the dynamics world adds the joints.
class TouchingIslands final : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        // Every body that can join an island takes the next place in the union-find, in the world's order,
        // which is how the base class's storeIslandActivationState reads them back.
        btCollisionObjectArray& objects = world->getCollisionObjectArray();
        int places = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* object = objects[i];
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(places++);
            object->setCompanionId(-1);
            object->setHitFraction(1);
        }
        initUnionFind(places);
        for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
            if (manifold->getNumContacts() == 0) continue;
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            if (a->mergesSimulationIslands() && b->mergesSimulationIslands())
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }
};

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The base made its own island manager, and frees whichever one it holds as it made it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(TouchingIslands), 16)) TouchingIslands();
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    // The island builder, which runs first in here, wakes bodies from kinematic objects that are not asleep,
    // and told that pairs are deterministic it skips manifolds without points (elsewhere the flag would
    // have every pair sorted each step). A resting kinematic body is asleep for it alone: collision
    // detection has tested it as awake, against static triggers too, and it is awake again for the rest of
    // the step.
    for (btRigidBody* body : m_resting)
        body->forceActivationState(ISLAND_SLEEPING);
    getDispatchInfo().m_deterministicOverlappingPairs = true;
    btDiscreteDynamicsWorld::solveConstraints(info);
    getDispatchInfo().m_deterministicOverlappingPairs = false;
    for (btRigidBody* body : m_resting)
        body->forceActivationState(DISABLE_DEACTIVATION);
}

}  // namespace engine::detail
