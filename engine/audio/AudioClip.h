#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Asset.h"

namespace engine {

// Sound data: `samples()` frames of `channels()` interleaved floats in [-1, 1] at `frequency()` frames per
// second. Loaded from WAV files in content/ or made in code.
class AudioClip final : public Asset {
public:
    static constexpr int MaxChannels = 8;
    static constexpr int MaxFrequency = 384000;

    // Silence of lengthSamples frames. Values out of range (channels 1..8, frequency 1..384000, length >= 0)
    // are logged and clamped.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // Resources::Load<AudioClip>("Sounds/Click") reads "Sounds/Click.json", {"file": "Sounds/Click.wav"},
    // which names the WAV file in content/. nullptr (logged through `reader`) when it cannot be read.
    static std::shared_ptr<AudioClip> FromJson(const Json& json, JsonReader& reader);
    // nullptr when the bytes are no readable WAV file (logged, naming `file`).
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::byte> bytes, const std::string& file);

    // Frames (samples per channel).
    int samples() const { return m_frames; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    // Seconds.
    float length() const { return static_cast<float>(m_frames) / static_cast<float>(m_frequency); }

    // Copies interleaved samples in from frame `offsetSamples` on. Data running past the end is logged and
    // only what fits is written; false then, and for an offset outside the clip.
    bool SetData(std::span<const float> data, int offsetSamples);
    // Copies interleaved samples out from frame `offsetSamples` on; past the end, `data` is left as it is,
    // with the same rules as SetData.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Every sample, interleaved.
    const std::vector<float>& data() const { return m_data; }

    AudioClip(std::string name, int lengthSamples, int channels, int frequency, std::vector<float> data);

private:
    int m_frames;
    int m_channels;
    int m_frequency;
    std::vector<float> m_data;
};

}  // namespace engine
