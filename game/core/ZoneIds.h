#pragma once

namespace game {

// Zone ids the code names: a profile without a current zone starts in the survivor camp.
struct ZoneIds {
    static constexpr const char* SurvivorCamp = "97891cc1-06af-4dfe-8537-a8e0931b9894";
};

}  // namespace game
