#pragma once

#include "engine/audio/AudioSystem.h"

namespace engine {

// The audio clock and output format, as the game reads them.
struct AudioSettings {
    // Seconds, double precision; see AudioSystem::dspTime.
    static double dspTime() { return AudioSystem::Get().dspTime(); }
    static int outputSampleRate() { return AudioSystem::Get().sampleRate(); }
};

}  // namespace engine
