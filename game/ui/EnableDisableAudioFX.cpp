#include "game/ui/EnableDisableAudioFX.h"

#include "game/effects/ParticleFXSystem.h"

namespace game {

void EnableDisableAudioFX::Fields(engine::FieldTable<EnableDisableAudioFX>& t) {
    t.Add("OnShow_FX", &EnableDisableAudioFX::OnShow_FX);
    t.Add("OnHide_FX", &EnableDisableAudioFX::OnHide_FX);
    t.Add("SkipFirst", &EnableDisableAudioFX::SkipFirst);
}

void EnableDisableAudioFX::OnEnable() {
    Play(OnShow_FX, IsFirstEnable);
}

void EnableDisableAudioFX::OnDisable() {
    Play(OnHide_FX, IsFirstDisable);
}

void EnableDisableAudioFX::Play(const std::shared_ptr<engine::AudioClip>& clip, bool& first) {
    const bool skip = first && SkipFirst;
    first = false;
    if (skip || clip == nullptr) return;
    // While the scene is torn down the effects system may already be switched off: then nothing plays.
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects != nullptr && effects->isActiveAndEnabled())
        effects->PlayAudioSound(clip, {}, 0.0f, 1.0f, 0.0f);
}

}  // namespace game
