/*
 * Builds a new save, finds the character in play and computes the text that
 * ProfileChecks::ValidateProfile compares with the stored hash. The hash folds one number from
 * each character into a product; settings, ActiveCharacter and GlobalStats stay out of it, so
 * changing them leaves it the same. Fields ties the members to their names in the saved record.
 */
#include "game/core/LocalPlayerProfile.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/math/Hash.h"

namespace game {
namespace {

// Save format seed of the integrity hash: version 1 starts from it, versions 2 and 3 from it plus 1 (odd, so
// that the product does not lose low bits to the seed).
constexpr int kHashSeed = 0x5AFE5AFE;

}  // namespace

void LocalPlayerProfile::Fields(engine::RecordFields<LocalPlayerProfile>& f) {
    f.Inherit<BaseProfile>()
        .Add("version", &LocalPlayerProfile::version)
        .Add("hash", &LocalPlayerProfile::hash)
        .Add("CharacterProfiles", &LocalPlayerProfile::CharacterProfiles)
        .Add("ActiveCharacter", &LocalPlayerProfile::ActiveCharacter)
        .Add("GlobalStats", &LocalPlayerProfile::GlobalStats);
}

std::shared_ptr<LocalPlayerProfile> LocalPlayerProfile::New() {
    auto profile = std::make_shared<LocalPlayerProfile>();
    profile->CharacterProfiles.push_back(std::make_shared<CharacterProfile>());
    return profile;
}

CharacterProfile* LocalPlayerProfile::ActiveProfile() const {
    if (ActiveCharacter < 0 || static_cast<std::size_t>(ActiveCharacter) >= CharacterProfiles.size())
        return nullptr;
    // The slot itself may hold a null pointer, so an index inside the list can still give nullptr.
    return CharacterProfiles[static_cast<std::size_t>(ActiveCharacter)].get();
}

std::string LocalPlayerProfile::GenerateHashCode(int version) const {
    if (version < 1 || version > 3)
        throw std::invalid_argument(fmt::format("Unsupported profile version {}.", version));
    int hash = version == 1 ? kHashSeed : engine::Hash::Add(kHashSeed, 1);
    // Null slots add no factor, and an empty list leaves the bare seed: "1526618878" for version
    // 1.
    for (const auto& character : CharacterProfiles) {
        if (character != nullptr)
            hash = engine::Hash::Multiply(hash, character->GetHashCodeWithVersion(version));
    }
    return std::to_string(hash);
}

}  // namespace game
