#pragma once

namespace engine {
class Animator;
}

namespace game {

// Puts an animator's parameters back to rest, in the controller's parameter order; nothing without a
// controller.
struct AnimatorExtensions {
    // Floats and integers to 0, bools to false, triggers reset.
    static void ResetAllAnimatorParameters(engine::Animator& animator);
    // Triggers reset; the other parameters keep their values.
    static void ResetAllAnimatorTriggers(engine::Animator& animator);
};

}  // namespace game
