/*
 * Plays sound by pushing float blocks into SDL's device queue instead of serving a callback. Open
 * yields an object that owns one reference to the audio subsystem and a device already running, or
 * undoes what it began. Submit then feeds that device, and the destructor releases both.
 */
#include "engine/audio/detail/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error("Audio: SDL audio could not start: {}; playing silently", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = NullAudioOutput::DefaultSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Channels;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from the request, since SDL converts format and channel count
    // itself; hence obtained.freq is what gets kept.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::Error("Audio: no playback device opened: {}; playing silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so without this the queue would never drain.
    SDL_PauseAudioDevice(device, 0);
    Log::Info("Audio: playing on '{}' at {} Hz", SDL_GetCurrentAudioDriver(), obtained.freq);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, obtained.freq));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Submit(std::span<const float> frames) {
    // At 48000 Hz with two channels, 0.25 s is 0.25 * 48000 * 2 * 4 = 96000 bytes.
    const auto maxQueuedBytes =
        static_cast<Uint32>(MaxQueuedSeconds * m_sampleRate * Channels * static_cast<double>(sizeof(float)));
    if (SDL_GetQueuedAudioSize(m_device) > maxQueuedBytes) SDL_ClearQueuedAudio(m_device);
    if (SDL_QueueAudio(m_device, frames.data(), static_cast<Uint32>(frames.size_bytes())) != 0 &&
        !m_queueFailed) {
        m_queueFailed = true;
        Log::Warning("Audio: a block of {} frames was not queued: {} (later failures are not logged)",
                     frames.size() / Channels, SDL_GetError());
    }
}

}  // namespace engine
