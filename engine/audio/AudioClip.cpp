/*
 * Makes clips and copies samples in and out of them. Create clamps its arguments and makes
 * silence, while FromJson finds the WAV file and hands its bytes to FromWav, which refuses what it
 * cannot use. Both ways end in the constructor, which sizes the buffer to frames times channels.
 * SetData and GetData depend on that size when Fitting limits their copies.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Returns the value limited to lo..hi and logs when that changes it: 12 channels in 1..8 become 8.
int Checked(int value, int lo, int hi, const std::string& clip, const char* what) {
    if (value >= lo && value <= hi) return value;
    const int clamped = std::clamp(value, lo, hi);
    Log::Error("AudioClip '{}': {} {} is outside {}..{}; using {}", clip, what, value, lo, hi, clamped);
    return clamped;
}

// How many whole samples from `offsetSamples` on fit in the clip; -1 when the offset is outside it.
long long Fitting(const AudioClip& clip, size_t wanted, int offsetSamples) {
    // An offset equal to samples() is still inside: it leaves no room, so an empty span succeeds
    // there and a longer one copies nothing and is reported as running past the end.
    if (offsetSamples < 0 || offsetSamples > clip.samples()) return -1;
    // Counts single floats, not frames. In a stereo clip of 100 frames, offset 90 leaves (100 -
    // 90) * 2 = 20, so a request for 50 gets 20.
    const size_t room = (static_cast<size_t>(clip.samples()) - static_cast<size_t>(offsetSamples)) *
                        static_cast<size_t>(clip.channels());
    return static_cast<long long>(std::min(wanted, room));
}

struct ClipFile {
    std::string file;  // content path of the WAV file
    static void Fields(RecordFields<ClipFile>& f) { f.Add("file", &ClipFile::file); }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromJson(const Json& json, JsonReader& reader) {
    ClipFile clip;
    ReadJsonValue(json, clip, reader);
    // Held until the function returns, so the problems reported below are tied to the "file"
    // field.
    const JsonPath::Scope field = reader.Field("file");
    if (clip.file.empty()) {
        reader.Problem("a clip needs the content path of its WAV file", "no clip");
        return nullptr;
    }
    const std::shared_ptr<TextAsset> bytes = Resources::Load<TextAsset>(clip.file);
    if (!bytes) {
        reader.Problem(fmt::format("no file at '{}'", clip.file), "no clip");
        return nullptr;
    }
    // The string serves as a plain byte buffer, with its length taken from size() because WAV data
    // may contain zero bytes. The span only views it, so `bytes` must stay alive until FromWav is
    // done.
    const auto* data = reinterpret_cast<const std::byte*>(bytes->text.data());
    std::shared_ptr<AudioClip> loaded = FromWav({data, bytes->text.size()}, clip.file);
    if (!loaded) reader.Problem(fmt::format("'{}' is no readable WAV file", clip.file), "no clip");
    return loaded;
}

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency,
                     std::vector<float> data)
    : m_frames(lengthSamples), m_channels(channels), m_frequency(frequency), m_data(std::move(data)) {
    SetName(std::move(name));
    // Makes the buffer match the frame count whatever was passed in: missing samples become
    // silence and surplus ones are cut. Create relies on this by passing an empty vector.
    m_data.resize(static_cast<size_t>(m_frames) * static_cast<size_t>(m_channels), 0.0f);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    const int frames = std::max(0, lengthSamples);
    if (frames != lengthSamples)
        Log::Error("AudioClip '{}': length {} is negative; using 0", name, lengthSamples);
    const int checkedChannels = Checked(channels, 1, MaxChannels, name, "channel count");
    const int checkedFrequency = Checked(frequency, 1, MaxFrequency, name, "frequency");
    // `name` is moved only here, because the checks above still use it in their messages.
    return std::make_shared<AudioClip>(std::move(name), frames, checkedChannels, checkedFrequency,
                                       std::vector<float>{});
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::byte> bytes, const std::string& file) {
    std::optional<WavData> wav = WavReader::Read(bytes, file);
    if (!wav) return nullptr;
    // Create clamps a frequency that is too high, but a file is refused: recorded samples played
    // at another rate would change in pitch and length.
    if (wav->frequency > MaxFrequency) {
        Log::Error("{}: {} Hz is above {} Hz; not loaded", file, wav->frequency, MaxFrequency);
        return nullptr;
    }
    // Integer division drops an incomplete last frame: 7 samples in 2 channels make 3 frames, and
    // the constructor cuts the seventh sample.
    const auto frames = static_cast<int>(wav->samples.size() / static_cast<size_t>(wav->channels));
    return std::make_shared<AudioClip>(file, frames, wav->channels, wav->frequency, std::move(wav->samples));
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    const long long fitting = Fitting(*this, data.size(), offsetSamples);
    if (fitting < 0) {
        Log::Error("AudioClip '{}': SetData at frame {} is outside the {} frames", name(), offsetSamples,
                   m_frames);
        return false;
    }
    // The offset counts frames and the buffer holds floats, hence the factor m_channels. Widening
    // to long long first keeps the product from overflowing an int.
    std::copy_n(data.begin(), fitting, m_data.begin() + static_cast<long long>(offsetSamples) * m_channels);
    if (static_cast<size_t>(fitting) == data.size()) return true;
    Log::Error("AudioClip '{}': SetData of {} samples at frame {} runs past the end; {} written", name(),
               data.size(), offsetSamples, fitting);
    return false;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    const long long fitting = Fitting(*this, data.size(), offsetSamples);
    if (fitting < 0) {
        Log::Error("AudioClip '{}': GetData at frame {} is outside the {} frames", name(), offsetSamples,
                   m_frames);
        return false;
    }
    std::copy_n(m_data.begin() + static_cast<long long>(offsetSamples) * m_channels, fitting, data.begin());
    // A short read still fills the front of `data`; false tells the caller that the rest was not
    // written.
    if (static_cast<size_t>(fitting) == data.size()) return true;
    Log::Error("AudioClip '{}': GetData of {} samples at frame {} runs past the end; {} read", name(),
               data.size(), offsetSamples, fitting);
    return false;
}

}  // namespace engine
