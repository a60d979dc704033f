/*
 * Submit replaces the kept block and adds to the frame total, counting two floats as one frame;
 * 960 floats add 480.
 */
#include "engine/audio/NullAudioOutput.h"

#include <cmath>

namespace engine {

void NullAudioOutput::Submit(std::span<const float> frames) {
    m_lastBlock.assign(frames.begin(), frames.end());
    m_framesSubmitted += static_cast<int64_t>(frames.size() / Channels);
}

float NullAudioOutput::LastPeak() const {
    float peak = 0.0f;
    for (float sample : m_lastBlock)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

}  // namespace engine
