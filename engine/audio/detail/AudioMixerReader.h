#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// Builds an AudioMixer from its JSON form; each problem goes through `reader` (file and field path) and the
// entry concerned is skipped.
class AudioMixerReader {
public:
    explicit AudioMixerReader(JsonReader& reader) : m_reader(reader) {}

    std::shared_ptr<AudioMixer> Read(const Json& json);

private:
    void ReadParameters(AudioMixer& mixer, const Json& json);
    void ReadGroup(AudioMixer& mixer, const Json& json, AudioMixerGroup* parent);
    void ReadTerms(const AudioMixer& mixer, const Json& json, std::vector<AudioMixerGroup::Term>& terms);
    void ReadSnapshots(AudioMixer& mixer, const Json& json);
    std::vector<float> ReadSnapshotValues(const AudioMixer& mixer, const Json& json);
    void StartSnapshot(AudioMixer& mixer, const Json& json);

    JsonReader& m_reader;
};

}  // namespace engine
