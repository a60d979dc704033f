#pragma once

namespace game {

// The animator state tags a character compares its current state with, hashed once per run.
struct AnimationTags {
    int Grounded;
    int Grounded_K;  // the controller moves the body itself by the template speed
    int Melee;
    int Jump;
    int Fire;
    int PreAttack;
    int Throw;
    int Reload;
    int Use;
    int Death;
    int Victory;
    int Hit;
    int KO;
    int Idle;

    static const AnimationTags& Get();
};

}  // namespace game
