/*
 * Reduces a place to one int that depends on the save version, and ties its members to their names
 * in the record. Four inputs shared by all versions are hashed first. The version then picks one
 * of two formulas: weighted terms added to an offset, or for version 3 a chain that also takes in
 * Id, Seed, ZoneId and AreaId.
 */
#include "game/core/Location.h"

#include "engine/math/Hash.h"
#include "game/core/Extensions.h"
#include "game/core/SaveHash.h"

namespace game {
namespace {

// Save format constants of the place hash.
constexpr int kV3Offset = 0x1F83D9AB;
// Changing any of these numbers changes the hash of places already saved, so a hash stored earlier
// could no longer be reproduced.
constexpr int kV3Chain = 31;
constexpr int kV3IdMultiplier = 3;
constexpr int kV3WorldMultiplier = 5;
constexpr int kV3LocalMultiplier = 7;
constexpr int kV3LevelSeedMultiplier = 11;
constexpr int kV3SeedMultiplier = 13;
constexpr int kV3ZoneMultiplier = 17;
constexpr int kV3AreaMultiplier = 19;
constexpr int kV3InventoryMultiplier = 23;
constexpr int kOldOffset = 0x5BE0CD19;
constexpr int kOldWorldMultiplier = 397;
constexpr int kOldLocalMultiplier = 7079;
constexpr int kOldLevelSeedMultiplier = 8273;
constexpr int kOldInventoryMultiplier = 9931;

}  // namespace

// Saved records are read by the quoted names, so renaming one cuts the member off from existing
// saves.
void Location::Fields(engine::RecordFields<Location>& f) {
    f.Add("Id", &Location::Id)
        .Add("ParentId", &Location::ParentId)
        .Add("WorldPosition", &Location::WorldPosition)
        .Add("LocalPosition", &Location::LocalPosition)
        .Add("LevelSeed", &Location::LevelSeed)
        .Add("Seed", &Location::Seed)
        .Add("ZoneId", &Location::ZoneId)
        .Add("AreaId", &Location::AreaId)
        .Add("Scene", &Location::Scene)
        .Add("LocationType", &Location::LocationType)
        .Add("Inventory", &Location::Inventory)
        .Add("GameObjects", &Location::GameObjects)
        .Add("Consumable", &Location::Consumable)
        .Add("DisallowNewObjects", &Location::DisallowNewObjects);
}

int Location::GetHashCodeWithVersion(int version) const {
    const int world = engine::Hash::Vector(WorldPosition);
    const int local = engine::Hash::Vector(LocalPosition);
    const int levelSeed = engine::Hash::Float(LevelSeed);
    const int inventory = Extensions::GetOrderIndependentHashCode(Inventory);
    // Any version but 3 lands here, unknown ones included; the range 1 to 3 is enforced in
    // LocalPlayerProfile::GenerateHashCode, not in this method.
    if (version != 3) {
        int hash = kOldOffset;
        hash = engine::Hash::Add(hash, SaveHash::Term(world, kOldWorldMultiplier));
        hash = engine::Hash::Add(hash, SaveHash::Term(local, kOldLocalMultiplier));
        hash = engine::Hash::Add(hash, SaveHash::Term(levelSeed, kOldLevelSeedMultiplier));
        hash = engine::Hash::Add(hash, SaveHash::Term(inventory, kOldInventoryMultiplier));
        return hash;
    }
    int hash = kV3Offset;
    // Each step takes the previous result as input, so both the sequence and the multipliers must
    // stay for version 3 hashes to come out the same.
    hash = SaveHash::Chain(hash, kV3Chain, SaveHash::Term(SaveHash::Text(Id), kV3IdMultiplier));
    hash = SaveHash::Chain(hash, kV3Chain, SaveHash::Term(world, kV3WorldMultiplier));
    hash = SaveHash::Chain(hash, kV3Chain, SaveHash::Term(local, kV3LocalMultiplier));
    hash = SaveHash::Chain(hash, kV3Chain, SaveHash::Term(levelSeed, kV3LevelSeedMultiplier));
    hash = SaveHash::Chain(hash, kV3Chain, SaveHash::Term(Seed, kV3SeedMultiplier));
    hash = SaveHash::Chain(hash, kV3Chain, SaveHash::Term(ZoneId, kV3ZoneMultiplier));
    hash = SaveHash::Chain(hash, kV3Chain, SaveHash::Term(AreaId, kV3AreaMultiplier));
    hash = SaveHash::Chain(hash, kV3Chain, SaveHash::Term(inventory, kV3InventoryMultiplier));
    return hash;
}

}  // namespace game
