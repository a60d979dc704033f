#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/RandomAudioEvent.h"
#include "game/effects/AttackDecayAudioSource.h"
#include "game/effects/IFireEventSource.h"

namespace game {

// A weapon's sound in three stages: an attack, a loop while the holder's fire event is on, and a decay (the
// Decay tail when a shot was fired during the loop, else DecayNoFire). Its sources are those of the first
// AttackDecayAudioSource under the weapon's parent; without them it stays silent. A missing event is silence.
class AttackDecayAudioEffect final : public engine::Behaviour {
public:
    bool IsStopped = false;  // run-time: stop request read by the running stages
    bool IsPlaying = false;  // run-time: the attack or loop stage runs
    bool IsLoop = true;      // the loop source loops and changes its clip at every clip end
    std::shared_ptr<RandomAudioEvent> MainLoop;
    std::shared_ptr<RandomAudioEvent> Attack;
    std::shared_ptr<RandomAudioEvent> Decay;
    std::shared_ptr<RandomAudioEvent> DecayNoFire;

    engine::Handle<engine::AudioSource> AudioSourceAttackDecay;     // run-time
    engine::Handle<engine::AudioSource> AudioSourceLoop;            // run-time
    engine::Handle<AttackDecayAudioSource> attackDecayAudioSource;  // run-time
    engine::Handle<IFireEventSource> owner;                         // run-time: the holder
    double loopChangeTime = 0.0;  // run-time: audio clock time of the next loop clip change

    static void Fields(engine::FieldTable<AttackDecayAudioEffect>& t);

    void Awake() override;
    void OnDisable() override;

    // Both sources fully placed, linear roll-off from `min` to `max` metres.
    void SetRange(float min, float max);
    // Starts the stages; ignored while they run and a source still sounds.
    void Play();
    // Ends the loop; the decay follows.
    void Stop();

private:
    engine::Routine Stages();
    bool FireEvent() const;
    // Starts the loop source when it is silent and has a clip; the next clip change follows its length.
    void StartLoop(engine::AudioSource& loop);

    engine::RoutineHandle m_routine;
};

}  // namespace game
