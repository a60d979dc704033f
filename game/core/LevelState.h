#pragma once

#include <chrono>

namespace game {

// A span of game time; Clock holds the total game time of the active character.
using TimeSpan = std::chrono::duration<double>;

// The record of the current round (one play of a generated level, from the player's placement to its
// outcome), held by value by the LevelController. Times are game seconds unless a field says otherwise.
struct LevelState {
    bool IsVictory = false;             // outcome of the round
    bool IsVictorySet = false;          // the outcome has been shown
    bool IsExitTrigger = false;         // a round ended through an exit; nothing sets it, revival keeps it
    bool IsRoundOver = false;           // the round is decided; outcome checks stop
    float StartTime = 0.0f;             // play began (the player was placed); 0 while not started
    float RoundOverTime = 0.0f;         // the outcome was decided
    int Kills = 0;                      // opponents killed by the player this round
    bool IsStatusShown = false;         // the heads-up display has shown the result
    float SlowMotionTime = 0.0f;        // real seconds: end of the current slow motion
    float QuickTutorialEndTime = 0.0f;  // end of the quick control hint; 0 until set
    float FastforwardTime = 1.0f;       // game-clock speed factor of the round
    float TimeOfTheDay = 0.0f;          // fraction of the day, 0..1
    TimeSpan Clock{};                   // total game time
    float Days = 0.0f;                  // total game days
    float LastDay = 0.0f;               // equal to Days after every clock step
    float PriceScale = 1.0f;            // market price factor of the current merchant
    bool IsRewardActivated = false;     // victory reward offers were made this round
    bool IsReviveActivated = false;     // a revival advertisement was requested this round

    // FastforwardTime and PriceScale 1, everything else zero or false.
    static LevelState Default() { return LevelState{}; }

    // The game time since play began.
    float Duration(float now) const { return now - StartTime; }
};

}  // namespace game
