/*
 * Binds, compares and hashes a character's saved map state. Equals and GetHashCode cover the same
 * parts and both leave out CursorWorldPosition, so two states that differ only there are equal. A
 * part added to one of them belongs in the other too.
 */
#include "game/core/WorldMap.h"

#include <cmath>

#include "engine/math/Hash.h"
#include "game/core/SaveHash.h"

namespace game {
namespace {

// Save format constants of the world-map hash.
constexpr int kHashOffset = 0x6A09E667;
// Each part has its own multiplier, so the same vector stored as Position or as CameraPosition can
// contribute differently. Changing a number changes the hash of existing saves.
constexpr int kPositionMultiplier = 1000003;
constexpr int kRotationMultiplier = 999983;
constexpr int kCameraMultiplier = 998651;
constexpr int kCursorMultiplier = 997991;
constexpr int kDeathMultiplier = 996703;
constexpr int kDeadMultiplier = 995329;

bool SameComponents(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Plain == is false for NaN against NaN, which would make a rotation holding NaN differ from its
// own copy.
bool SameOrBothNaN(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

void WorldMap::Fields(engine::RecordFields<WorldMap>& f) {
    f.Add("Position", &WorldMap::Position)
        .Add("Rotation", &WorldMap::Rotation)
        .Add("CameraPosition", &WorldMap::CameraPosition)
        .Add("CursorPosition", &WorldMap::CursorPosition)
        .Add("CursorWorldPosition", &WorldMap::CursorWorldPosition)
        .Add("DeathPosition", &WorldMap::DeathPosition)
        .Add("IsDead", &WorldMap::IsDead);
}

int WorldMap::LocationHash() const {
    // Zeroing y makes (3, 0, 7) and (3, 12, 7) hash alike, so standing higher at a spot does not
    // change its hash.
    return engine::Hash::Vector(engine::Vector3(Position.x, 0.0f, Position.z));
}

bool WorldMap::Equals(const WorldMap& other) const {
    // The vectors use plain ==, so a NaN in any of them makes the state unequal even to itself;
    // only Rotation tolerates NaN.
    return SameComponents(Position, other.Position) && SameComponents(CameraPosition, other.CameraPosition) &&
           SameComponents(CursorPosition, other.CursorPosition) &&
           SameComponents(DeathPosition, other.DeathPosition) &&
           SameOrBothNaN(Rotation.x, other.Rotation.x) && SameOrBothNaN(Rotation.y, other.Rotation.y) &&
           SameOrBothNaN(Rotation.z, other.Rotation.z) && SameOrBothNaN(Rotation.w, other.Rotation.w) &&
           IsDead == other.IsDead;
}

int WorldMap::GetHashCode() const {
    int hash = kHashOffset;
    hash = engine::Hash::Add(hash, SaveHash::Term(engine::Hash::Vector(Position), kPositionMultiplier));
    hash = engine::Hash::Add(hash, SaveHash::Term(engine::Hash::Rotation(Rotation), kRotationMultiplier));
    hash = engine::Hash::Add(hash, SaveHash::Term(engine::Hash::Vector(CameraPosition), kCameraMultiplier));
    hash = engine::Hash::Add(hash, SaveHash::Term(engine::Hash::Vector(CursorPosition), kCursorMultiplier));
    hash = engine::Hash::Add(hash, SaveHash::Term(engine::Hash::Vector(DeathPosition), kDeathMultiplier));
    // The flag is turned into 1 or 0 explicitly, as Term takes a number.
    hash = engine::Hash::Add(hash, SaveHash::Term(IsDead ? 1 : 0, kDeadMultiplier));
    return hash;
}

}  // namespace game
