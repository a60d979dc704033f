#include "engine/audio/detail/Voice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

bool MixVoice(Voice& voice, std::span<float> out, const VoiceMix& mix) {
    const AudioClip* clip = voice.clip.get();
    if (!clip || clip->samples() == 0) return false;
    const std::vector<float>& data = clip->data();
    const int channels = clip->channels();
    const auto length = static_cast<double>(clip->samples());
    const int right = channels > 1 ? 1 : 0;
    const float left = mix.gainLeft * voice.volumeScale;
    const float rightGain = mix.gainRight * voice.volumeScale;
    const size_t frames = out.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!mix.loop) {
                voice.position = length;
                return false;
            }
            voice.position = std::fmod(voice.position, length);
        }
        const auto frame = static_cast<long long>(voice.position);
        const float t = static_cast<float>(voice.position - static_cast<double>(frame));
        long long next = frame + 1;
        if (next >= clip->samples()) next = mix.loop ? 0 : frame;
        const size_t a = static_cast<size_t>(frame) * static_cast<size_t>(channels);
        const size_t b = static_cast<size_t>(next) * static_cast<size_t>(channels);
        const float l = data[a] + (data[b] - data[a]) * t;
        const float r = data[a + right] + (data[b + right] - data[a + right]) * t;
        out[2 * i] += l * left;
        out[2 * i + 1] += r * rightGain;
        voice.position += mix.step;
    }
    if (!mix.loop && voice.position >= length) {
        voice.position = length;
        return false;
    }
    return true;
}

}  // namespace engine
