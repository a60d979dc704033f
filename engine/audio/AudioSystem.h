#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;

// Mixes every enabled source once a frame in the Audio phase, on real time, and hands the block to the
// output. The audio clock (dspTime) counts the frames mixed, so it follows real time and ignores the time
// scale. Made on first use with a NullAudioOutput; app/ picks the real output at start.
class AudioSystem {
public:
    static AudioSystem& Get();

    // Takes over the output; the clock keeps its time across the change.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() const { return *m_output; }
    int sampleRate() const { return m_output->sampleRate(); }
    // Seconds of sound mixed so far (since the start or the last world reset).
    double dspTime() const { return static_cast<double>(m_framesMixed) / sampleRate(); }

    // The Audio phase's work: `realSeconds` more of sound from every enabled source, and the mixers'
    // snapshot transitions moved on by as much.
    void Mix(float realSeconds);

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

private:
    friend class AudioSource;
    AudioSystem();
    ~AudioSystem();

    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    std::unique_ptr<AudioOutput> m_output;
    std::vector<Handle<AudioSource>> m_sources;  // enabled sources, in enable order
    long long m_framesMixed = 0;
    double m_framesOwed = 0.0;  // the fraction of a frame not mixed yet
    std::vector<float> m_block;
};

}  // namespace engine
