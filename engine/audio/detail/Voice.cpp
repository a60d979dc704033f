#include "engine/audio/detail/Voice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// What one block of a voice reads and how loud it adds it.
struct VoiceBlock {
    const float* data;
    size_t channels;
    size_t right;  // offset of the channel heard on the right
    long long samples;
    float gainLeft;
    float gainRight;
};

// Frame `i` of `out` from the clip at `position`, blending towards clip frame `next`.
void MixFrame(const VoiceBlock& block, double position, long long next, std::span<float> out, size_t i) {
    const auto frame = static_cast<long long>(position);
    const float t = static_cast<float>(position - static_cast<double>(frame));
    const float* a = block.data + static_cast<size_t>(frame) * block.channels;
    const float* b = block.data + static_cast<size_t>(next) * block.channels;
    const float l = a[0] + (b[0] - a[0]) * t;
    const float r = a[block.right] + (b[block.right] - a[block.right]) * t;
    out[2 * i] += l * block.gainLeft;
    out[2 * i + 1] += r * block.gainRight;
}

}  // namespace

bool MixVoice(Voice& voice, std::span<float> out, const VoiceMix& mix) {
    const AudioClip* clip = voice.clip.get();
    if (!clip || clip->samples() == 0) return false;
    const int channels = clip->channels();
    const VoiceBlock block{
        clip->data().data(), static_cast<size_t>(channels),    channels > 1 ? size_t{1} : size_t{0},
        clip->samples(),     mix.gainLeft * voice.volumeScale, mix.gainRight * voice.volumeScale};
    // A silent voice adds nothing: it only moves on, exactly as far as a heard one.
    const bool heard = block.gainLeft != 0.0f || block.gainRight != 0.0f;
    const auto length = static_cast<double>(block.samples);
    // Below this every frame blends towards the frame after it, with no wrap or end in the way.
    const auto lastFrame = static_cast<double>(block.samples - 1);
    const size_t frames = out.size() / 2;
    size_t i = 0;
    while (i < frames) {
        if (voice.position < lastFrame) {
            for (; i < frames && voice.position < lastFrame; ++i) {
                if (heard) {
                    MixFrame(block, voice.position, static_cast<long long>(voice.position) + 1, out, i);
                }
                voice.position += mix.step;
            }
            continue;
        }
        if (voice.position >= length) {
            if (!mix.loop) {
                voice.position = length;
                return false;
            }
            voice.position = std::fmod(voice.position, length);
            continue;
        }
        if (heard) MixFrame(block, voice.position, mix.loop ? 0 : block.samples - 1, out, i);
        voice.position += mix.step;
        ++i;
    }
    if (!mix.loop && voice.position >= length) {
        voice.position = length;
        return false;
    }
    return true;
}

}  // namespace engine
