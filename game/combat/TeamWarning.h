#pragma once

namespace game {

// Warnings one team gave another; kept per pair of teams by the faction manager.
struct TeamWarning {
    float Time = 0.0f;
    int Count = 0;
};

}  // namespace game
