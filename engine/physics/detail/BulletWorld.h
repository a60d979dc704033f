#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/DynamicsWorld.h"

namespace engine::detail {

class ColliderState;

// What a collision object or shape stands for: userIndex holds the owner's instance id and userIndex2 one of
// these tags (Bullet's default -1 means no owner); an object's or shape's user pointer is its owner's state,
// which owns it. A compound shape's children each carry their own collider.
enum OwnerTag : int { kColliderTag = 1, kBodyTag = 2 };

inline void Tag(btCollisionObject& object, int ownerId, OwnerTag tag, void* ownerState) {
    object.setUserIndex(ownerId);
    object.setUserIndex2(tag);
    object.setUserPointer(ownerState);
}
inline void Tag(btCollisionShape& shape, int colliderId, ColliderState& collider) {
    shape.setUserIndex(colliderId);
    shape.setUserIndex2(kColliderTag);
    shape.setUserPointer(&collider);
}
// The collider a shape stands for; 0 when none.
inline int ColliderIdOf(const btCollisionShape& shape) {
    return shape.getUserIndex2() == kColliderTag ? shape.getUserIndex() : 0;
}
// The same collider's state, read without a lookup; nullptr when none.
inline ColliderState* ColliderOf(const btCollisionShape& shape) {
    return shape.getUserIndex2() == kColliderTag ? static_cast<ColliderState*>(shape.getUserPointer())
                                                 : nullptr;
}

// The collider behind `childIndex` of the object's shape (that child for a compound, the whole shape
// otherwise); 0 when none.
int ColliderIdAt(const btCollisionObject& object, int childIndex);
ColliderState* ColliderAt(const btCollisionObject& object, int childIndex);

// Decides which collision objects collide.
class PairFilter {
public:
    virtual ~PairFilter() = default;
    // Whether the two objects can ever collide while both stay in the world as they are (asked when their
    // bounds come to overlap, and again while they move). An object whose answers may have turned from no to
    // yes must be refiltered.
    virtual bool MayPair(const btCollisionObject& a, const btCollisionObject& b) const = 0;
    // Whether MayPair refuses the object with every other while its layers stay as they are (a collider's own
    // object whose layer collides with none).
    virtual bool PairsWithNothing(const btCollisionObject& object) const = 0;
    // Whether the two objects collide in this step.
    virtual bool Collide(const btCollisionObject& a, const btCollisionObject& b) const = 0;
    // Whether two colliders collide, asked for the children of compound shapes (nullptr for a shape of no
    // collider).
    virtual bool CollidersCollide(const ColliderState* a, const ColliderState* b) const = 0;
    // Before each step, with the number of pairs the broadphase holds: a filter that remembers answers per
    // pair may drop those about pairs long gone.
    virtual void ForgetStale(int overlappingPairs) const = 0;
};

// The Bullet dynamics world, with every pair of objects and of compound children run through one PairFilter.
// A collider's own object that pairs with nothing lives in a second world beside it, which queries search
// too but which never looks for pairs: a large trigger of such a layer would otherwise meet every object
// around it in the broadphase each time it moves, only to be refused. One world exists at a time (Bullet's
// compound filter hook is global).
class BulletWorld {
public:
    explicit BulletWorld(const PairFilter& filter);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *m_world; }
    const btDiscreteDynamicsWorld& dynamics() const { return *m_world; }
    // The worlds a query searches: the dynamics world and the one of objects that pair with nothing.
    std::array<btCollisionWorld*, 2> queryWorlds();
    // The bounds of every object in the worlds.
    void GetBounds(btVector3& min, btVector3& max) const;

    void Add(btRigidBody& body);
    void Remove(btRigidBody& body);
    void Add(btCollisionObject& object);
    void Remove(btCollisionObject& object);
    // Refreshes the object's broadphase bounds after a move or a shape change, so queries see it at once.
    void UpdateBounds(btCollisionObject& object);
    // Drops the object's cached pairs and contacts, so that a changed filter applies to it from now on.
    void DropContacts(btCollisionObject& object);
    // Drops the object's pairs and looks for them anew, so that pairs the filter refused before are asked
    // again; for a filter that may now let more pairs through (or none, or some again: the object moves
    // between the worlds).
    void Refilter(btCollisionObject& object);
    void RefilterAll();

    void SetGravity(const btVector3& gravity) { m_world->setGravity(gravity); }
    // One step of `seconds`, in which the `resting` kinematic bodies (those that did not move since the
    // last step) wake nothing.
    void Step(float seconds, std::span<btRigidBody* const> resting);

private:
    class FilteringDispatcher;
    // Whether the object is in the world of objects that pair with nothing.
    bool IsQuiet(const btCollisionObject& object) const;
    btCollisionWorld& WorldOf(const btCollisionObject& object);
    // Trees grown one insertion at a time (a level being loaded) are slow to walk: once many objects came
    // in a short while, both are rebuilt top-down before the next query. A trickle (bodies rebuilt,
    // projectiles) is left to the broadphase's own refinement at each step: a rebuild costs far more than
    // it saves then.
    void RebuildGrownTrees();
    class BroadphaseFilter;

    const PairFilter& m_filter;
    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<FilteringDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<BroadphaseFilter> m_broadphaseFilter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<DynamicsWorld> m_world;
    std::unique_ptr<btNullPairCache> m_quietPairs;
    std::unique_ptr<btDbvtBroadphase> m_quietBroadphase;
    std::unique_ptr<btCollisionWorld> m_quiet;
    int m_recentInsertions = 0;  // since the last rebuild, less what the steps since refined
};

}  // namespace engine::detail
