#pragma once

#include "engine/assets/JsonRecord.h"
#include "game/core/Gender.h"

namespace game {

// A character's lasting values, in their authored order.
struct UnitStaticFields {
    float Health = 0.0f;
    float MaxHealth = 100.0f;
    float CritChance = 5.0f;  // percent of this character's hits
    float CutifyLayer = 0.0f;
    float BrutalizeLayer = 0.0f;
    int Team = 0;       // 0 is the player's side
    float Seed = 0.0f;  // drawn in [0, 1000) at start
    game::Gender Gender = game::Gender::Male;
    int HairStyle = 0;
    float Drunk = 0.0f;          // above 0 it drives the animator float "Injured"
    float AnchorRadius = 60.0f;  // m, around the start position

    static void Fields(engine::RecordFields<UnitStaticFields>& f) {
        f.Add("Health", &UnitStaticFields::Health);
        f.Add("MaxHealth", &UnitStaticFields::MaxHealth);
        f.Add("CritChance", &UnitStaticFields::CritChance);
        f.Add("CutifyLayer", &UnitStaticFields::CutifyLayer);
        f.Add("BrutalizeLayer", &UnitStaticFields::BrutalizeLayer);
        f.Add("Team", &UnitStaticFields::Team);
        f.Add("Seed", &UnitStaticFields::Seed);
        f.Add("Gender", &UnitStaticFields::Gender);
        f.Add("HairStyle", &UnitStaticFields::HairStyle);
        f.Add("Drunk", &UnitStaticFields::Drunk);
        f.Add("AnchorRadius", &UnitStaticFields::AnchorRadius);
    }
};

}  // namespace game
