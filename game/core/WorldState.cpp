/*
 * Binds the world clock and saved places, and hashes the places alone; TotalTimeInMinutes does not
 * affect the result.
 */
#include "game/core/WorldState.h"

#include "engine/math/Hash.h"

namespace game {
namespace {

// Save format constant subtracted from the places' hash.
constexpr int kHashConstant = 0x3A5F0C21;

}  // namespace

void WorldState::Fields(engine::RecordFields<WorldState>& f) {
    f.Add("TotalTimeInMinutes", &WorldState::TotalTimeInMinutes).Add("Locations", &WorldState::Locations);
}

int WorldState::GetHashCode(int version) const {
    int places = 0;
    for (const auto& location : Locations) {
        // XOR makes the order irrelevant, but two places with equal hashes cancel out: 5 ^ 5 is 0.
        // Null places are skipped.
        if (location != nullptr) places ^= location->GetHashCodeWithVersion(version);
    }
    return engine::Hash::Add(places, -kHashConstant);
}

}  // namespace game
