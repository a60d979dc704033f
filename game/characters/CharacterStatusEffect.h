#pragma once

#include <memory>
#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/core/TransformSnapshot.h"

namespace game {

// An authored kind of lasting effect on a character (a buff, a poisoning).
class CharacterStatusEffect final : public engine::Asset {
public:
    std::string DisplayName;

    static void Fields(engine::RecordFields<CharacterStatusEffect>& f) {
        f.Add("DisplayName", &CharacterStatusEffect::DisplayName);
    }
};

// One active status effect on a character.
struct CharacterStatusEffectDescription {
    float Duration = 0.0f;  // s
    TransformSnapshot Source;
    int CraftAnimationOptionOverride = 0;  // crafting animation option
};

}  // namespace game
