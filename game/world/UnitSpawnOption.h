#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Blueprint.h"
#include "engine/assets/JsonRecord.h"
#include "game/characters/CharacterTemplate.h"
#include "game/core/IntRange.h"

namespace game {

// One weighted kind of character of an encounter's team, with the followers that come with its leader.
struct UnitSpawnOption {
    std::shared_ptr<engine::Blueprint> Template;  // authored; the blueprint comes from CharacterTemplate
    std::shared_ptr<game::CharacterTemplate> CharacterTemplate;
    float Weight = 0.0f;
    IntRange Limit;  // how many to spawn, both ends included; 0..0 means no limit
    std::vector<UnitSpawnOption> TeamMembers;

    // "<display name> - <weight>%".
    std::string ToString() const;

    static void Fields(engine::RecordFields<UnitSpawnOption>& f) {
        f.Add("Template", &UnitSpawnOption::Template)
            .Add("CharacterTemplate", &UnitSpawnOption::CharacterTemplate)
            .Add("Weight", &UnitSpawnOption::Weight)
            .Add("Limit", &UnitSpawnOption::Limit)
            .Add("TeamMembers", &UnitSpawnOption::TeamMembers);
    }
};

}  // namespace game
