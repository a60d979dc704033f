/*
 * A plain record of one follower kind, filled by key through its field table.
 */
#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "game/characters/CharacterTemplate.h"

namespace game {

// A weighted follower kind; authored, not read by the spawners.
struct TeamMemberOption {
    std::shared_ptr<CharacterTemplate> Template;
    float weight = 0.0f;
    int Count = 0;
    int Limit = 0;

    float Weight() const { return weight; }

    // The keys must match the authored data. "weight" is lower case unlike its neighbours, so
    // changing its case breaks the match.
    static void Fields(engine::RecordFields<TeamMemberOption>& f) {
        f.Add("Template", &TeamMemberOption::Template)
            .Add("weight", &TeamMemberOption::weight)
            .Add("Count", &TeamMemberOption::Count)
            .Add("Limit", &TeamMemberOption::Limit);
    }
};

}  // namespace game
