/*
 * Turns elapsed real time into whole output frames, lets the registered sources add themselves to
 * a zeroed block, limits the sum to [-1, 1] and submits it. The running frame count serves as the
 * clock and tells sources where the block starts.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() : m_output(std::make_unique<NullAudioOutput>()) {
    Runtime& runtime = Runtime::Get();
    runtime.AddSystemHook(Phase::Audio, 0, [this] { Mix(Time::UnscaledDeltaTime()); });
    runtime.WorldReset().Subscribe([this] {
        m_sources.clear();
        m_framesMixed = 0;
        m_framesOwed = 0.0;
    });
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // The time must be read before the output is replaced, because it depends on the old sample
    // rate. Ten seconds at 48000 Hz is 480000 frames and becomes 441000 at 44100 Hz.
    const double now = dspTime();
    m_output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    m_framesMixed = std::llround(now * sampleRate());
    m_framesOwed = 0.0;
}

void AudioSystem::Add(AudioSource& source) {
    m_sources.emplace_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase_if(m_sources, [&](const Handle<AudioSource>& h) { return !h || h.Get() == &source; });
}

void AudioSystem::Mix(float realSeconds) {
    // Written as a negation so that NaN is rejected too.
    if (!(realSeconds > 0.0f)) return;
    // Runs before the frame count is known, so transitions advance even when no whole frame is
    // due.
    AudioMixer::AdvanceAll(realSeconds);
    m_framesOwed += static_cast<double>(realSeconds) * sampleRate();
    // The fraction is carried over to keep the clock from drifting: 484.8 frames owed mixes 484
    // and leaves 0.8.
    const double whole = std::floor(m_framesOwed);
    m_framesOwed -= whole;
    const auto frames = static_cast<size_t>(whole);
    if (frames == 0) return;
    m_block.assign(frames * AudioOutput::Channels, 0.0f);
    const AudioListener* listener = AudioListener::Current();
    std::erase_if(m_sources, [](const Handle<AudioSource>& h) { return !h; });
    for (const Handle<AudioSource>& source : m_sources) {
        source.Get()->Mix(m_block, m_framesMixed, sampleRate(), listener);
    }
    for (float& sample : m_block)
        sample = std::clamp(sample, -1.0f, 1.0f);
    m_output->Submit(m_block);
    // Advanced only after mixing, since the sources take the old value as the block's first frame.
    m_framesMixed += static_cast<long long>(frames);
}

}  // namespace engine
