#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Plays nothing and keeps what it was given: the last block and running totals, for tests and headless runs.
class NullAudioOutput final : public AudioOutput {
public:
    static constexpr int DefaultSampleRate = 48000;

    explicit NullAudioOutput(int sampleRate = DefaultSampleRate) : m_sampleRate(sampleRate) {}

    int sampleRate() const override { return m_sampleRate; }
    void Submit(std::span<const float> frames) override;

    // The samples of the last Submit (interleaved stereo).
    const std::vector<float>& lastBlock() const { return m_lastBlock; }
    // Frames submitted since construction.
    int64_t framesSubmitted() const { return m_framesSubmitted; }
    // The largest absolute sample of the last block; 0 for silence.
    float LastPeak() const;

private:
    int m_sampleRate;
    std::vector<float> m_lastBlock;
    int64_t m_framesSubmitted = 0;
};

}  // namespace engine
