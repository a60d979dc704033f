#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// How the game clock runs (a record of the shared character configuration).
struct GameTimeConfig {
    float DayCycleSpeed = 1.0f;          // game minutes per second of physics time
    float GameTimeScale = 1.0f;          // factor on the game clock while a player exists
    float TravelTimeScale = 10.0f;       // clock factor during map travel
    float TravelSpeed = 0.01f;           // map travel speed
    bool OverrideGameTimeCycle = false;  // use a fixed time of day
    float TimeOfTheDayOverride = 0.0f;   // the fixed time of day, 0..1

    static void Fields(engine::RecordFields<GameTimeConfig>& f) {
        f.Add("DayCycleSpeed", &GameTimeConfig::DayCycleSpeed);
        f.Add("GameTimeScale", &GameTimeConfig::GameTimeScale);
        f.Add("TravelTimeScale", &GameTimeConfig::TravelTimeScale);
        f.Add("TravelSpeed", &GameTimeConfig::TravelSpeed);
        f.Add("OverrideGameTimeCycle", &GameTimeConfig::OverrideGameTimeCycle);
        f.Add("TimeOfTheDayOverride", &GameTimeConfig::TimeOfTheDayOverride);
    }
};

}  // namespace game
