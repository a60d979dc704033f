#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace game {

enum class FadeOperation { None = 0, FadeIn = 1, FadeOut = 2 };

// Fades one audio source in (from silence to the volume it had at creation) or out (to silence, then
// stopped), on scaled time, or on real time while the game runs slowed down. A newer fade ends the running
// one.
class FadeAudio final : public engine::Behaviour {
public:
    engine::Handle<engine::AudioSource> audioSource;
    float FadeInTime = 0.0f;   // seconds, for a fade asked with time 0
    float FadeOutTime = 0.0f;  // seconds
    float initVolume = 0.0f;   // run-time: the source's volume at creation, the end of a fade-in
    game::FadeOperation FadeOperation = game::FadeOperation::None;

    static void Fields(engine::FieldTable<FadeAudio>& t);

    void Awake() override;

    // Time 0 takes FadeInTime / FadeOutTime; a time of 0 or less then reaches the end at the first step.
    // The fade runs only while the object is active.
    void FadeIn(float time);
    void FadeOut(float time);

private:
    engine::Routine FadeInRoutine(float time);
    engine::Routine FadeOutRoutine(float time);
    // The volume of the source, taken once: at creation, or at the first fade when the source came later.
    void TakeInitVolume();
    void Run(engine::Routine routine);

    engine::RoutineHandle m_routine;
    bool m_hasInitVolume = false;
};

}  // namespace game
