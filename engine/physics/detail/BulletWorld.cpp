/*
 * Runs two Bullet worlds behind one interface: a dynamics world that steps and forms pairs, and a
 * quiet one whose objects only queries find. The filter picks the world when a plain object is
 * added; later calls read the choice back from Bullet's own arrays. Pairs pass the broadphase
 * filter when bounds meet, then the dispatcher in each step, then a global hook for compound
 * children. Insertions into both worlds feed one counter, which steps reduce and queries check
 * before rebuilding the trees.
 */
#include "engine/physics/detail/BulletWorld.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

namespace engine::detail {
namespace {

// Bullet's compound hooks are plain function pointers without user data, so they reach the filter
// through this global, set only while a BulletWorld exists.
const PairFilter* g_activeFilter = nullptr;

// A side that is no compound arrives as its whole shape; a shape without a collider tag reaches
// the filter as nullptr.
bool CompoundChildrenCollide(const btCollisionShape* a, const btCollisionShape* b) {
    return g_activeFilter->CollidersCollide(ColliderOf(*a), ColliderOf(*b));
}

// Insertions a step's own refinement of the trees is taken to make up for.
constexpr int kInsertionsRefinedPerStep = 16;

// Every object joins one group that sees every other; the PairFilter does all the filtering.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

}  // namespace

class BulletWorld::FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, const PairFilter& filter)
        : btCollisionDispatcher(configuration), m_filter(filter) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's check comes first, so the filter is not asked about pairs Bullet itself drops,
        // such as two sleeping objects.
        return btCollisionDispatcher::needsCollision(a, b) && m_filter.Collide(*a, *b);
    }

private:
    const PairFilter& m_filter;
};

// A pair refused here never enters the cache, so the dispatcher is not asked about it.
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

// Members are built in declaration order and destroyed in reverse, so both worlds go before the
// dispatcher and configuration they share. The null pair cache leaves the quiet world with no
// pairs.
BulletWorld::BulletWorld(const PairFilter& filter)
    : m_filter(filter),
      m_configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<FilteringDispatcher>(m_configuration.get(), filter)),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_broadphaseFilter(std::make_unique<BroadphaseFilter>(filter)),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<DynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                              m_configuration.get())),
      m_quietPairs(std::make_unique<btNullPairCache>()),
      m_quietBroadphase(std::make_unique<btDbvtBroadphase>(m_quietPairs.get())),
      m_quiet(std::make_unique<btCollisionWorld>(m_dispatcher.get(), m_quietBroadphase.get(),
                                                 m_configuration.get())) {
    assert(g_activeFilter == nullptr && "one BulletWorld at a time");
    g_activeFilter = &m_filter;
    gCompoundChildShapePairCallback = CompoundChildrenCollide;
    gCompoundCompoundChildShapePairCallback = CompoundChildrenCollide;
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_broadphaseFilter.get());
    // Static objects only move when the scene moves them, and the scene refreshes their bounds then.
    m_world->setForceUpdateAllAabbs(false);
    // The quiet world's tree only answers queries: moving an object there looks for no pairs.
    m_quietBroadphase->m_deferedcollide = true;
}

// Walks each array from the end, since Bullet fills a removed slot with the last entry, which a
// forward walk would skip.
BulletWorld::~BulletWorld() {
    // Objects and constraints still in the world belong to their owners; only take them out.
    for (int i = m_world->getNumConstraints() - 1; i >= 0; --i) {
        m_world->removeConstraint(m_world->getConstraint(i));
    }
    for (int i = m_world->getNumCollisionObjects() - 1; i >= 0; --i) {
        m_world->removeCollisionObject(m_world->getCollisionObjectArray()[i]);
    }
    for (int i = m_quiet->getNumCollisionObjects() - 1; i >= 0; --i) {
        m_quiet->removeCollisionObject(m_quiet->getCollisionObjectArray()[i]);
    }
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    g_activeFilter = nullptr;
}

// Rigid bodies join the dynamics world whatever the filter says of them, and Refilter relies on
// this.
void BulletWorld::Add(btRigidBody& body) {
    m_world->addRigidBody(&body, kGroup, kMask);
    ++m_recentInsertions;
}

void BulletWorld::Remove(btRigidBody& body) {
    m_world->removeRigidBody(&body);
}

void BulletWorld::Add(btCollisionObject& object) {
    ++m_recentInsertions;
    if (m_filter.PairsWithNothing(object)) {
        m_quiet->addCollisionObject(&object, kGroup, kMask);
    } else {
        m_world->addCollisionObject(&object, kGroup, kMask);
    }
}

// Looks up where the object is instead of asking the filter, whose answer may have changed since
// Add.
void BulletWorld::Remove(btCollisionObject& object) {
    WorldOf(object).removeCollisionObject(&object);
}

std::array<btCollisionWorld*, 2> BulletWorld::queryWorlds() {
    RebuildGrownTrees();
    return {m_world.get(), m_quiet.get()};
}

void BulletWorld::RebuildGrownTrees() {
    constexpr int kFewInsertions = 32;
    const int objects = m_world->getNumCollisionObjects() + m_quiet->getNumCollisionObjects();
    // With 400 objects the threshold is 100 insertions; with 40, a quarter would be 10, so the
    // floor of 32 applies.
    if (m_recentInsertions < std::max(kFewInsertions, objects / 4)) return;
    m_recentInsertions = 0;
    m_broadphase->optimize();
    m_quietBroadphase->optimize();
}

// The index is a position in the array of whichever world holds the object, so one from the
// dynamics world can be in range here too; only comparing the entry settles it. Outside any world
// it is -1.
bool BulletWorld::IsQuiet(const btCollisionObject& object) const {
    const int index = object.getWorldArrayIndex();
    const btCollisionObjectArray& objects = m_quiet->getCollisionObjectArray();
    return index >= 0 && index < objects.size() && objects[index] == &object;
}

btCollisionWorld& BulletWorld::WorldOf(const btCollisionObject& object) {
    if (IsQuiet(object)) return *m_quiet;
    return *m_world;
}

void BulletWorld::GetBounds(btVector3& min, btVector3& max) const {
    m_broadphase->getBroadphaseAabb(min, max);
    if (m_quiet->getNumCollisionObjects() == 0) return;
    btVector3 quietMin, quietMax;
    m_quietBroadphase->getBroadphaseAabb(quietMin, quietMax);
    // An empty broadphase reports a zero box at the origin. Merging that with quiet bounds of 10
    // to 20 on an axis would give 0 to 20, so an empty world is left out.
    if (m_world->getNumCollisionObjects() == 0) {
        min = quietMin;
        max = quietMax;
        return;
    }
    min.setMin(quietMin);
    max.setMax(quietMax);
}

void BulletWorld::UpdateBounds(btCollisionObject& object) {
    if (object.getBroadphaseHandle() != nullptr) WorldOf(object).updateSingleAabb(&object);
}

// Frees the pairs' collision algorithms and contacts while the pairs stay cached, so the next step
// asks the dispatcher again before making new ones. Quiet objects have no pairs to clear.
void BulletWorld::DropContacts(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr || IsQuiet(object)) return;
    m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                 m_dispatcher.get());
}

void BulletWorld::Refilter(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) return;
    const bool quiet = IsQuiet(object);
    // Only plain objects change worlds. Remove finds the old world by lookup and Add picks the new
    // one from the filter, so they must run in this order.
    if (btRigidBody::upcast(&object) == nullptr && quiet != m_filter.PairsWithNothing(object)) {
        Remove(object);
        Add(object);
        return;
    }
    if (quiet) {
        m_quiet->updateSingleAabb(&object);
        return;
    }
    // Replaces the proxy, which drops its pairs and searches for overlaps again through the
    // broadphase filter.
    m_world->refreshBroadphaseProxy(&object);
    m_world->updateSingleAabb(&object);
}

void BulletWorld::RefilterAll() {
    // Refiltering moves objects between the worlds: walk a copy.
    std::vector<btCollisionObject*> objects;
    objects.reserve(
        static_cast<std::size_t>(m_world->getNumCollisionObjects() + m_quiet->getNumCollisionObjects()));
    for (btCollisionWorld* world : queryWorlds())
        for (int i = 0; i < world->getNumCollisionObjects(); ++i)
            objects.push_back(world->getCollisionObjectArray()[i]);
    for (btCollisionObject* object : objects)
        Refilter(*object);
}

void BulletWorld::Step(float seconds, std::span<btRigidBody* const> resting) {
    m_filter.ForgetStale(m_world->getPairCache()->getNumOverlappingPairs());
    m_world->SetResting(resting);
    // Zero substeps makes Bullet advance once by exactly `seconds`, without accumulating time or
    // interpolating.
    m_world->stepSimulation(seconds, 0, seconds);
    m_world->SetResting({});
    // The dynamics world's broadphase refines its trees a little in every step; the quiet one, which never
    // looks for pairs, is given the same.
    m_quietBroadphase->m_sets[0].optimizeIncremental(1);
    // After 100 insertions, one step leaves 84 and seven leave 0; the clamp keeps idle steps from
    // building up credit against a later burst.
    m_recentInsertions = std::max(0, m_recentInsertions - kInsertionsRefinedPerStep);
}

namespace {
// The shape behind `childIndex` of the object's shape, as ColliderIdAt; nullptr for a child not there.
const btCollisionShape* ShapeAt(const btCollisionObject& object, int childIndex) {
    // A plain shape stands for itself whatever childIndex is; only a compound checks the range.
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isCompound()) return shape;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return compound->getChildShape(childIndex);
}
}  // namespace

int ColliderIdAt(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = ShapeAt(object, childIndex);
    return shape != nullptr ? ColliderIdOf(*shape) : 0;
}

ColliderState* ColliderAt(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = ShapeAt(object, childIndex);
    return shape != nullptr ? ColliderOf(*shape) : nullptr;
}

}  // namespace engine::detail
