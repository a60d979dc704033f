#include "engine/physics/detail/BulletWorld.h"

#include <cassert>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace engine::detail {
namespace {

const PairFilter* g_activeFilter = nullptr;

bool CompoundChildrenCollide(const btCollisionShape* a, const btCollisionShape* b) {
    return g_activeFilter->CollidersCollide(ColliderIdOf(*a), ColliderIdOf(*b));
}

// Every object joins one group that sees every other; the PairFilter does all the filtering.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

}  // namespace

class BulletWorld::FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, const PairFilter& filter)
        : btCollisionDispatcher(configuration), m_filter(filter) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && m_filter.Collide(*a, *b);
    }

private:
    const PairFilter& m_filter;
};

class BulletWorld::BroadphaseFilter final : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(const PairFilter& filter) : m_filter(filter) {}

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return m_filter.MayPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                *static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PairFilter& m_filter;
};

BulletWorld::BulletWorld(const PairFilter& filter)
    : m_filter(filter),
      m_configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<FilteringDispatcher>(m_configuration.get(), filter)),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_broadphaseFilter(std::make_unique<BroadphaseFilter>(filter)),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_configuration.get())) {
    assert(g_activeFilter == nullptr && "one BulletWorld at a time");
    g_activeFilter = &m_filter;
    gCompoundChildShapePairCallback = CompoundChildrenCollide;
    gCompoundCompoundChildShapePairCallback = CompoundChildrenCollide;
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_broadphaseFilter.get());
    // Static objects only move when the scene moves them, and the scene refreshes their bounds then.
    m_world->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // Objects and constraints still in the world belong to their owners; only take them out.
    for (int i = m_world->getNumConstraints() - 1; i >= 0; --i) {
        m_world->removeConstraint(m_world->getConstraint(i));
    }
    for (int i = m_world->getNumCollisionObjects() - 1; i >= 0; --i) {
        m_world->removeCollisionObject(m_world->getCollisionObjectArray()[i]);
    }
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    g_activeFilter = nullptr;
}

void BulletWorld::Add(btRigidBody& body) {
    m_world->addRigidBody(&body, kGroup, kMask);
}

void BulletWorld::Remove(btRigidBody& body) {
    m_world->removeRigidBody(&body);
}

void BulletWorld::Add(btCollisionObject& object) {
    m_world->addCollisionObject(&object, kGroup, kMask);
}

void BulletWorld::Remove(btCollisionObject& object) {
    m_world->removeCollisionObject(&object);
}

void BulletWorld::UpdateBounds(btCollisionObject& object) {
    if (object.getBroadphaseHandle() != nullptr) m_world->updateSingleAabb(&object);
}

void BulletWorld::DropContacts(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) return;
    m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                 m_dispatcher.get());
}

void BulletWorld::Refilter(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) return;
    m_world->refreshBroadphaseProxy(&object);
    m_world->updateSingleAabb(&object);
}

void BulletWorld::RefilterAll() {
    btCollisionObjectArray& objects = m_world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        Refilter(*objects[i]);
}

void BulletWorld::Step(float seconds) {
    m_world->stepSimulation(seconds, 0, seconds);
}

int ColliderIdAt(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return 0;
        shape = compound->getChildShape(childIndex);
    }
    return ColliderIdOf(*shape);
}

}  // namespace engine::detail
