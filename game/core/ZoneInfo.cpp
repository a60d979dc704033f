/*
 * Binds a zone's saved fields and folds all three into one hash, matching the fields that Equals
 * compares.
 */
#include "game/core/ZoneInfo.h"

#include "engine/math/Hash.h"
#include "game/core/SaveHash.h"

namespace game {
namespace {

// Save format constants of the zone hash.
constexpr int kHashOffset = 0x510E527F;
// These multipliers weight the three fields separately and are part of the save format, so
// changing one alters the hash of every saved zone it applies to.
constexpr int kIdMultiplier = 7919;
constexpr int kProgressMultiplier = 104729;
constexpr int kUnlockedMultiplier = 1299709;

}  // namespace

void ZoneInfo::Fields(engine::RecordFields<ZoneInfo>& f) {
    f.Add("Id", &ZoneInfo::Id).Add("Progress", &ZoneInfo::Progress).Add("Unlocked", &ZoneInfo::Unlocked);
}

int ZoneInfo::GetHashCode() const {
    int hash = kHashOffset;
    hash = engine::Hash::Add(hash, SaveHash::Term(SaveHash::Text(Id), kIdMultiplier));
    hash = engine::Hash::Add(hash, SaveHash::Term(Progress, kProgressMultiplier));
    hash = engine::Hash::Add(hash, SaveHash::Term(Unlocked ? 1 : 0, kUnlockedMultiplier));
    return hash;
}

}  // namespace game
