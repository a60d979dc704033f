/*
 * Keeps a character's time stamps together and registers each by name for records; a new stamp
 * needs both a zero default and an Add line, or it stays outside the record.
 */
#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// A character's game-time stamps in seconds; 0 means never.
struct UnitTimings {
    float lastHit = 0.0f;
    float lastAlert = 0.0f;
    float lastFire = 0.0f;
    float spawnTime = 0.0f;
    float lastDamageDone = 0.0f;

    static void Fields(engine::RecordFields<UnitTimings>& f) {
        f.Add("lastHit", &UnitTimings::lastHit);
        f.Add("lastAlert", &UnitTimings::lastAlert);
        f.Add("lastFire", &UnitTimings::lastFire);
        f.Add("spawnTime", &UnitTimings::spawnTime);
        f.Add("lastDamageDone", &UnitTimings::lastDamageDone);
    }
};

}  // namespace game
