/*
 * Tries the SDL device unless running headless, and falls back to the silent output so the result
 * is non-null.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/detail/SdlAudioOutput.h"

namespace engine {

std::unique_ptr<AudioOutput> MakeAudioOutput(bool headless) {
    if (!headless) {
        if (std::unique_ptr<SdlAudioOutput> device = SdlAudioOutput::Open()) return device;
    }
    return std::make_unique<NullAudioOutput>();
}

}  // namespace engine
