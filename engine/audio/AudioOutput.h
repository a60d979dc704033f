#pragma once

#include <memory>
#include <span>

namespace engine {

// Where the mixed sound goes: interleaved stereo frames of floats in [-1, 1] at sampleRate().
class AudioOutput {
public:
    static constexpr int Channels = 2;

    virtual ~AudioOutput() = default;
    virtual int sampleRate() const = 0;
    // Takes one block of frames (left, right, left, right, ...), in the order they are to be heard.
    virtual void Submit(std::span<const float> frames) = 0;
};

// The SDL2 device unless `headless` (or when no device opens, which is logged); else a NullAudioOutput.
std::unique_ptr<AudioOutput> MakeAudioOutput(bool headless);

}  // namespace engine
