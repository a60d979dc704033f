#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Queues the mixed blocks on an SDL2 playback device. When the game falls behind the device runs dry
// (silence); when the queue grows past MaxQueuedSeconds (a long frame), the stale part is dropped so sound
// keeps up with the picture.
class SdlAudioOutput final : public AudioOutput {
public:
    static constexpr double MaxQueuedSeconds = 0.25;

    // nullptr, with the SDL error logged, when no device opens.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    int sampleRate() const override { return m_sampleRate; }
    void Submit(std::span<const float> frames) override;

private:
    SdlAudioOutput(uint32_t device, int sampleRate) : m_device(device), m_sampleRate(sampleRate) {}

    uint32_t m_device;
    int m_sampleRate;
    bool m_queueFailed = false;
};

}  // namespace engine
