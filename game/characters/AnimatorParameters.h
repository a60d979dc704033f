#pragma once

namespace game {

// The animator parameters a character writes, hashed once per run.
struct AnimatorParameters {
    int KO, Crawling, IsInMelee, IsBehind, IsBurning, Sprint, Frenzy, IsJumping;
    int Injured, Random, WalkAimSpeedScale, Forward, Turn;
    int UseEnd, GetUp, CombatTrigger, JumpStart, Cheering;

    static const AnimatorParameters& Get();
};

}  // namespace game
