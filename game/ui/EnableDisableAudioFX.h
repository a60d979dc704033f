#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace game {

// Plays an interface sound when its object is shown and another when it is hidden, through the effects
// system. With SkipFirst the first showing and the first hiding (the scene setting itself up) are silent.
class EnableDisableAudioFX final : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> OnShow_FX;
    std::shared_ptr<engine::AudioClip> OnHide_FX;
    bool SkipFirst = true;
    bool IsFirstEnable = true;
    bool IsFirstDisable = true;

    static void Fields(engine::FieldTable<EnableDisableAudioFX>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Silent the first time with SkipFirst; `first` is cleared either way.
    void Play(const std::shared_ptr<engine::AudioClip>& clip, bool& first);
};

}  // namespace game
