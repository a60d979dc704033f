/*
 * Fades a source's volume with one routine at a time, advanced once per frame. FadeIn and FadeOut
 * set FadeOperation before Run starts the routine, because the routine ends as soon as the
 * operation is no longer its own. The source is fetched anew after each wait, since its handle may
 * have become empty.
 */
#include "game/effects/FadeAudio.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace game {

namespace {

// This frame's share of a fade: real time while the game runs slowed down, else game time.
float FadeStep() {
    return engine::Time::TimeScale() < 1.0f ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

float Progress(float elapsed, float time) {
    return time > 0.0f ? engine::Mathf::Clamp01(elapsed / time) : 1.0f;
}

}  // namespace

void FadeAudio::Fields(engine::FieldTable<FadeAudio>& t) {
    t.Add("audioSource", &FadeAudio::audioSource);
    t.Add("FadeInTime", &FadeAudio::FadeInTime);
    t.Add("FadeOutTime", &FadeAudio::FadeOutTime);
}

void FadeAudio::Awake() {
    TakeInitVolume();
}

void FadeAudio::TakeInitVolume() {
    // Taken only once, so a fade asked for halfway through another does not make that partial
    // volume the new target.
    if (m_hasInitVolume) return;
    if (const engine::AudioSource* source = audioSource.Get()) {
        initVolume = source->volume;
        m_hasInitVolume = true;
    }
}

void FadeAudio::FadeIn(float time) {
    FadeOperation = game::FadeOperation::FadeIn;
    Run(FadeInRoutine(time == 0.0f ? FadeInTime : time));
}

void FadeAudio::FadeOut(float time) {
    FadeOperation = game::FadeOperation::FadeOut;
    Run(FadeOutRoutine(time == 0.0f ? FadeOutTime : time));
}

void FadeAudio::Run(engine::Routine routine) {
    if (!gameObject().activeInHierarchy()) return;
    // Must come before the routine starts, because a fade-in begins by setting the volume to 0.
    TakeInitVolume();
    m_routine.Stop();
    m_routine = StartRoutine(std::move(routine));
}

engine::Routine FadeAudio::FadeInRoutine(float time) {
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) co_return;
    source->volume = 0.0f;
    source->Play();
    float elapsed = 0.0f;
    for (;;) {
        source = audioSource.Get();
        if (source == nullptr) co_return;
        if (source->volume >= initVolume) {
            source->volume = initVolume;
            co_return;
        }
        if (FadeOperation != game::FadeOperation::FadeIn) co_return;
        elapsed += FadeStep();
        // With time 2, initVolume 0.8 and 0.5 s elapsed, the volume is 0.25 * 0.8 = 0.2. The pass
        // after full progress ends the routine.
        source->volume = Progress(elapsed, time) * initVolume;
        co_await engine::NextFrame{};
    }
}

engine::Routine FadeAudio::FadeOutRoutine(float time) {
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) co_return;
    const float start = source->volume;
    float elapsed = 0.0f;
    for (;;) {
        source = audioSource.Get();
        if (source == nullptr) co_return;
        if (source->volume <= 0.0f) {
            source->volume = 0.0f;
            source->Stop();
            co_return;
        }
        if (FadeOperation != game::FadeOperation::FadeOut) co_return;
        elapsed += FadeStep();
        // Falls from the volume found at the start, so interrupting a fade-in causes no jump: from
        // 0.6, a quarter of the time gives 0.45.
        source->volume = start - start * Progress(elapsed, time);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
