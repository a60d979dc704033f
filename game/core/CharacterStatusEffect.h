#pragma once

#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"

namespace game {

// A status a character can be under (crafting and interaction grant them); authored, read only.
class CharacterStatusEffect final : public engine::Asset {
public:
    std::string DisplayName;

    static void Fields(engine::RecordFields<CharacterStatusEffect>& f) {
        f.Add("DisplayName", &CharacterStatusEffect::DisplayName);
    }
};

}  // namespace game
