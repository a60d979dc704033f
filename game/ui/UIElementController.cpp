#include "game/ui/UIElementController.h"

#include "engine/core/GameObject.h"

namespace game {

void UIElementController::Fields(engine::FieldTable<UIElementController>& t) {
    t.Add("IsDisabled", &UIElementController::IsDisabled);
    t.Add("NotVisibleOnStart", &UIElementController::NotVisibleOnStart);
}

void UIElementController::Start() {
    if (NotVisibleOnStart) SetVisible(false);
}

void UIElementController::SetVisible(bool value) {
    if (value && IsDisabled) return;
    if (IsVisible == value) return;
    IsVisible = value;
    gameObject().SetActive(value);
}

}  // namespace game
