#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace game {

// The two sources of a weapon's staged sound: one for the attack and the decay, one for the loop.
class AttackDecayAudioSource final : public engine::Behaviour {
public:
    engine::Handle<engine::AudioSource> AudioSourceAttackDecay;
    engine::Handle<engine::AudioSource> AudioSourceLoop;

    static void Fields(engine::FieldTable<AttackDecayAudioSource>& t) {
        t.Add("AudioSourceAttackDecay", &AttackDecayAudioSource::AudioSourceAttackDecay);
        t.Add("AudioSourceLoop", &AttackDecayAudioSource::AudioSourceLoop);
    }
};

}  // namespace game
