/*
 * Plays press feedback for interface buttons: the scale tween on the button's own object, and one
 * shared click sound taken from the effects system.
 */
#include "game/level/ButtonFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/effects/ParticleFXSystem.h"
#include "platform/widgets/ScaleTween.h"

namespace game {
namespace {

// Null covers both a missing button and a button without the tween; the callers then do nothing.
platform::ScaleTween* TweenOf(engine::GameObject* button) {
    return button != nullptr ? button->GetComponent<platform::ScaleTween>() : nullptr;
}

}  // namespace

void ButtonFeedback::Reverse(engine::GameObject* button) {
    if (platform::ScaleTween* tween = TweenOf(button)) tween->PlayReverse();
}

void ButtonFeedback::Forward(engine::GameObject* button) {
    if (platform::ScaleTween* tween = TweenOf(button)) tween->PlayForward();
}

void ButtonFeedback::Click() {
    // Shared by all buttons and never cleared, so the error appears once per run.
    static bool reported = false;
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects == nullptr || effects->Sounds == nullptr) {
        if (!reported) engine::Log::Error("Buttons: the scene has no interface sounds; clicks are silent");
        reported = true;
        return;
    }
    effects->PlayUI(effects->Sounds->ButtonClickAudio);
}

}  // namespace game
