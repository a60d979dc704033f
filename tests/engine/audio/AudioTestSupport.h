#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"

namespace test {

// "Master" (volume "Master", pitch "Pitch") with children "FX" and "Music"; "MenuSnapshot" turns FX to -30
// and Music to -20; "DefaultSnapshot" leaves every parameter at 0 (Pitch 1) and is in force at load.
inline constexpr std::string_view kTestMixer = R"({
  "parameters": {"Master": 0, "FX": 0, "Music": 0, "Pitch": 1},
  "groups": {"name": "Master", "volume": "Master", "pitch": "Pitch", "children": [
    {"name": "FX", "volume": "FX"},
    {"name": "Music", "volume": "Music"}
  ]},
  "snapshots": [
    {"name": "DefaultSnapshot"},
    {"name": "MenuSnapshot", "values": {"FX": -30, "Music": -20}}
  ]
})";

inline std::shared_ptr<engine::AudioMixer> MixerFromText(std::string_view text,
                                                         std::string source = "test-mixer.json") {
    engine::JsonReader reader(std::move(source));
    const std::optional<engine::Json> json = engine::ParseJson(text, reader.source());
    return json ? engine::AudioMixer::FromJson(*json, reader) : nullptr;
}

// Every sample `value`, mono.
inline std::shared_ptr<engine::AudioClip> ConstantClip(float value, float seconds, int frequency = 48000) {
    const int frames = static_cast<int>(seconds * static_cast<float>(frequency));
    auto clip = engine::AudioClip::Create("constant", frames, 1, frequency);
    const std::vector<float> samples(static_cast<size_t>(frames), value);
    clip->SetData(samples, 0);
    return clip;
}

// Makes a fresh null output the audio system's and returns it.
inline engine::NullAudioOutput& InstallNullOutput() {
    auto output = std::make_unique<engine::NullAudioOutput>();
    engine::NullAudioOutput& installed = *output;
    engine::AudioSystem::Get().SetOutput(std::move(output));
    return installed;
}

}  // namespace test
