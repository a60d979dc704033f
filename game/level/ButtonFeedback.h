#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The feedback of a pressed interface button: its scale tween, when it has one, and the click sound.
class ButtonFeedback {
public:
    static void Reverse(engine::GameObject* button);
    static void Forward(engine::GameObject* button);
    // The interface click sound of the effects system; one error when the scene has no interface sounds.
    static void Click();
};

}  // namespace game
