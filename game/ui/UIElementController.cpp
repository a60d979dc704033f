/*
 * Shows or hides an object through its FadeAlpha, or directly when it has none. SetVisible records
 * the requested state in IsVisible at once, even though a fade may still be running.
 */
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

// The search happens once, and a missing fader is remembered as well.
game::FadeAlpha* UIElementController::Fader() {
    if (!m_faderSought) {
        m_faderSought = true;
        FadeAlpha = GetComponent<game::FadeAlpha>();
        if (game::FadeAlpha* fader = FadeAlpha.Get()) fader->ExecuteAlways();
    }
    return FadeAlpha.Get();
}

void UIElementController::SetVisible(bool value) {
    if (value && IsDisabled) return;
    // An empty IsVisible equals neither true nor false, so the first call always gets past this
    // check.
    if (IsVisible == value) return;
    IsVisible = value;
    game::FadeAlpha* fader = Fader();
    if (fader == nullptr) {
        gameObject().SetActive(value);
        if (StartAction) StartAction();
        if (EndAction) EndAction();
        return;
    }
    // Stops a fade running the other way before the new one begins.
    if (fader->LastFade != value) fader->CancelFade();
    fader->Fade(value, StartAction, EndAction, 0.0f, value ? ActivateFlag::Enable : ActivateFlag::Disable);
}

}  // namespace game
