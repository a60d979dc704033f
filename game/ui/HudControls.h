#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// Small operations on the display's authored controls; each does nothing for a control that is not
// authored.
struct HudControls {
    // Activates or deactivates the control's object when it is not already so.
    static void Show(engine::GameObject* object, bool wanted);
    static void Show(const engine::Handle<engine::Button>& button, bool wanted);
    static void Show(const engine::Handle<engine::GameObject>& object, bool wanted) {
        Show(object.Get(), wanted);
    }
    // The button is active in the hierarchy and enabled.
    static bool Shown(const engine::Handle<engine::Button>& button);
    // A press of the button; a hidden or disabled one refuses it.
    static void Click(const engine::Handle<engine::Button>& button);
    // The pulse of the control's scale tween, when it has one.
    static void PlayTween(engine::Button* button);
    static void PlayTween(engine::GameObject& object);
    // The image at `index` among the images of the control's children, in depth-first child order
    // (the control's own image is not one of them); nullptr when there are fewer.
    static engine::Image* ChildImage(const engine::Handle<engine::Button>& button, int index);
    // Tints the button's own image.
    static void Tint(const engine::Handle<engine::Button>& button, const engine::Color& color);
};

}  // namespace game
