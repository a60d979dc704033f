/*
 * Forwards the static physics calls to the one PhysicsScene. Queries first bring moved transforms
 * up to date when autoSyncTransforms is on, then run a cast or an overlap, and small helpers
 * reduce the result to a yes or no, a first hit or a filled buffer. Settings go straight to the
 * scene, and the collision filters tell it only about real changes. Colliders in a pair setting
 * must have been through Awake, as they are found by instance id in the registry.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/ColliderState.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {
namespace {

detail::PhysicsScene& World() {
    return detail::PhysicsScene::Get();
}

// The scene as of now, for a query.
detail::SceneQueries& Queries() {
    detail::PhysicsScene& scene = World();
    // With the flag off a query does no sync of its own, and transforms moved since the last one
    // need SyncTransforms first.
    if (scene.autoSyncTransforms) scene.sync().Run();
    return scene.queries();
}

// `caller` is the public method's name, used only in the log message.
bool ValidLayer(int layer, const char* caller) {
    if (layer >= 0 && layer < LayerMask::kLayerCount) return true;
    Log::Error("Physics::{}: layer {} is outside 0..{}", caller, layer, LayerMask::kLayerCount - 1);
    return false;
}

// The states of two colliders for a pair setting, or false (logged) when they cannot form one.
bool PairStates(const Collider& a, const Collider& b, detail::ColliderState*& stateA,
                detail::ColliderState*& stateB, const char* caller) {
    const detail::PhysicsRegistry& registry = World().registry();
    stateA = registry.FindCollider(a.GetInstanceID());
    stateB = registry.FindCollider(b.GetInstanceID());
    if (stateA == nullptr || stateB == nullptr) {
        Log::Error("Physics::{}: a collider of '{}' / '{}' is being destroyed or not yet awake", caller,
                   a.gameObject().name(), b.gameObject().name());
        return false;
    }
    // Tested after the lookup, so a collider that has no state gets the error above even when it
    // is paired with itself.
    if (&a == &b) {
        Log::Warning("Physics::{}: '{}' paired with itself; nothing to do", caller, a.gameObject().name());
        return false;
    }
    return true;
}

// Fills as much of the caller's buffer as fits and drops the rest: 7 found with room for 4 copies
// the first 4 and returns 4. A full buffer therefore does not tell whether there were more, and an
// empty one returns 0.
int CopyHits(const std::vector<RaycastHit>& found, std::span<RaycastHit> hits) {
    const std::size_t count = std::min(found.size(), hits.size());
    std::copy_n(found.begin(), count, hits.begin());
    return static_cast<int>(count);
}

// On a miss `hit` keeps what the caller had in it.
bool FirstHit(const std::vector<RaycastHit>& found, RaycastHit& hit) {
    if (found.empty()) return false;
    hit = found.front();
    return true;
}

}  // namespace

Vector3 Physics::gravity() {
    return World().gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    World().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    World().queriesHitTriggers = hit;
}

bool Physics::autoSyncTransforms() {
    return World().autoSyncTransforms;
}

void Physics::SetAutoSyncTransforms(bool autoSync) {
    World().autoSyncTransforms = autoSync;
}

void Physics::SyncTransforms() {
    // Runs whatever autoSyncTransforms says, which makes it the manual way to sync when that is
    // off.
    World().sync().Run();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
    // Returns early when the matrix already says what is asked: with ignore true, Collides is
    // false and equals !ignore. This spares the scene a needless LayerFilterChanged.
    if (World().rules().layers().Collides(layerA, layerB) == !ignore) return;
    World().rules().SetLayersCollide(layerA, layerB, !ignore);
    // Comes after the matrix is updated, so the scene reacts to the new rule and not the old one.
    World().LayerFilterChanged();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) {
        // A bad layer reads as "not ignored", after ValidLayer has logged it.
        return false;
    }
    return !World().rules().layers().Collides(layerA, layerB);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    detail::ColliderState* stateA = nullptr;
    detail::ColliderState* stateB = nullptr;
    if (!PairStates(a, b, stateA, stateB, "IgnoreCollision")) return;
    // The scene hears of the pair only when SetIgnored returns true.
    if (World().rules().SetIgnored(stateA->id(), stateB->id(), ignore))
        World().PairFilterChanged(*stateA, *stateB);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    // Asks by instance id without PairStates, so this logs nothing for a collider that has no
    // state.
    return World().rules().ignored().Contains(a.GetInstanceID(), b.GetInstanceID());
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Radius 0 makes the shared Cast a plain ray. The last argument is true in the calls that need
    // a single hit and false where all hits are wanted.
    return !Queries().Cast(ray, 0.0f, maxDistance, layerMask, triggers, true).empty();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return FirstHit(Queries().Cast(ray, 0.0f, maxDistance, layerMask, triggers, true), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Queries().Cast(ray, 0.0f, maxDistance, layerMask, triggers, false);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    // A buffer of one needs just one hit, so it takes the same path as Raycast; any other size
    // asks for the full list.
    return CopyHits(Queries().Cast(ray, 0.0f, maxDistance, layerMask, triggers, hits.size() == 1), hits);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 along = end - start;
    // The segment's length becomes the distance limit: from (0, 0, 0) to (3, 0, 4) it is 5.
    return Raycast(Ray(start, along), hit, along.Magnitude(), layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    // The same path as Raycast, with the sphere's radius in place of 0.
    return FirstHit(Queries().Cast(ray, radius, maxDistance, layerMask, triggers, true), hit);
}

int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> hits, float maxDistance,
                                int layerMask, QueryTriggerInteraction triggers) {
    return CopyHits(Queries().Cast(ray, radius, maxDistance, layerMask, triggers, hits.size() == 1), hits);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // Returned by value, so the caller's list is its own and later queries cannot change it.
    return Queries().Overlap(center, radius, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    // Binding to a const reference avoids a copy if Overlap returns a reference, and keeps the
    // result alive if it returns a temporary.
    const std::vector<Collider*>& found = Queries().Overlap(center, radius, layerMask, triggers);
    const std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    // Does the whole overlap and looks only at whether it found something, so it costs about as
    // much as OverlapSphere.
    return !Queries().Overlap(center, radius, layerMask, triggers).empty();
}

}  // namespace engine
