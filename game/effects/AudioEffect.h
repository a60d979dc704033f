#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/core/AudioEvent.h"

namespace game {

// Plays a sound event on its object's audio source; with PlayAtAwake, each time the object becomes active.
class AudioEffect final : public engine::Behaviour {
public:
    bool PlayAtAwake = false;
    std::shared_ptr<game::AudioEvent> AudioEvent;
    engine::Handle<engine::AudioSource> source;  // run-time: the object's own source

    static void Fields(engine::FieldTable<AudioEffect>& t);

    void Awake() override;
    void OnEnable() override;

    // The event on the own source; nothing without either.
    void Play();
    // The event on another source (nothing without an event).
    void PlayOn(engine::AudioSource& other) const;
};

}  // namespace game
