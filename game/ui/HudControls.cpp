/*
 * Gives the display null-tolerant operations on its buttons and objects. Each call resolves its
 * handle anew and does nothing, or answers false or nullptr, when the control is missing. The
 * overloads of Show and PlayTween for buttons pass on to those for game objects.
 */
#include "game/ui/HudControls.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/widgets/ScaleTween.h"

namespace game {

void HudControls::Show(engine::GameObject* object, bool wanted) {
    if (object != nullptr && object->activeSelf() != wanted) object->SetActive(wanted);
}

void HudControls::Show(const engine::Handle<engine::Button>& button, bool wanted) {
    if (engine::Button* control = button.Get()) Show(&control->gameObject(), wanted);
}

bool HudControls::Shown(const engine::Handle<engine::Button>& button) {
    const engine::Button* control = button.Get();
    return control != nullptr && control->isActiveAndEnabled();
}

void HudControls::Click(const engine::Handle<engine::Button>& button) {
    if (engine::Button* control = button.Get()) control->Press();
}

void HudControls::PlayTween(engine::Button* button) {
    if (button != nullptr) PlayTween(button->gameObject());
}

void HudControls::PlayTween(engine::GameObject& object) {
    if (auto* tween = object.GetComponent<platform::ScaleTween>()) tween->Play();
}

engine::Image* HudControls::ChildImage(const engine::Handle<engine::Button>& button, int index) {
    engine::Button* control = button.Get();
    if (control == nullptr) return nullptr;
    std::vector<engine::Image*> images;
    control->gameObject().GetComponentsInChildren(images, true);
    // The search also returns the button's own image, which is skipped without counting. With
    // images own, A and B, index 1 passes A while counting down to 0 and returns B.
    for (engine::Image* image : images) {
        if (&image->gameObject() == &control->gameObject()) continue;
        if (index-- == 0) return image;
    }
    return nullptr;
}

void HudControls::Tint(const engine::Handle<engine::Button>& button, const engine::Color& color) {
    engine::Button* control = button.Get();
    if (control == nullptr) return;
    if (auto* image = control->gameObject().GetComponent<engine::Image>()) image->color = color;
}

}  // namespace game
