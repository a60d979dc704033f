#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/UISoundsPackConfig.h"

namespace game {

// The scene's effects system. So far what the settings and the interface need of it: the game's mixer and
// the interface sounds.
class ParticleFXSystem final : public ComponentSingleton<ParticleFXSystem> {
public:
    engine::Handle<engine::AudioSource> UISource;  // authored: the source of interface sounds
    std::shared_ptr<engine::AudioMixer> mixer;     // authored: the game's mixer
    std::shared_ptr<UISoundsPackConfig> Sounds;    // authored: the interface clips

    static void Fields(engine::FieldTable<ParticleFXSystem>& t);

    // One interface sound on UISource; nothing for an empty clip (logged when there is no source).
    void PlayUI(const std::shared_ptr<const engine::AudioClip>& clip);
};

}  // namespace game
