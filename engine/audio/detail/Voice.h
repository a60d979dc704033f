#pragma once

#include <memory>
#include <span>

namespace engine {

class AudioClip;

// One clip being played: where it is and how loud it is relative to its source.
struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // frames into the clip, fractional
    float volumeScale = 1.0f;
};

// How a block is mixed: gains per output channel and clip frames advanced per output frame (>= 0).
struct VoiceMix {
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    double step = 1.0;
    bool loop = false;
};

// Adds the voice into `out` (interleaved stereo) with linear interpolation between clip frames, and moves its
// position on. Mono clips go to both sides; of more channels the first two are heard. False once a voice
// that does not loop has run past its end (its position is then the clip's length).
bool MixVoice(Voice& voice, std::span<float> out, const VoiceMix& mix);

}  // namespace engine
