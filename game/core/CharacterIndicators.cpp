/*
 * Registers the two indicators for saving and computes their hash from a fixed seed.
 */
#include "game/core/CharacterIndicators.h"

#include "engine/math/Hash.h"
#include "game/core/SaveHash.h"

namespace game {
namespace {

// Save format constants of the indicators' hash.
constexpr int kHashSeed = 0x3C6EF372;
constexpr int kHashMultiplier = 16777619;

}  // namespace

void CharacterIndicators::Fields(engine::RecordFields<CharacterIndicators>& f) {
    f.Add("Hunger", &CharacterIndicators::Hunger).Add("Energy", &CharacterIndicators::Energy);
}

int CharacterIndicators::GetHashCode() const {
    int hash = kHashSeed;
    // Each step takes the previous result as input, so the seed, the multiplier and the order of
    // the two fields all belong to the save format.
    hash = SaveHash::Chain(hash, kHashMultiplier, engine::Hash::Float(Hunger));
    hash = SaveHash::Chain(hash, kHashMultiplier, engine::Hash::Float(Energy));
    return hash;
}

}  // namespace game
