// Cost of the audio phase: mixing one 60 Hz frame of N looping sources, half of them routed through a mixer
// group and placed in 3D around a listener.
#include <benchmark/benchmark.h>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

void BM_MixOneFrame(benchmark::State& state) {
    engine::Runtime::Get().Reset();
    // Set before any source plays, so that the benchmark does not depend on a sound device.
    engine::AudioSystem::Get().SetOutput(std::make_unique<engine::NullAudioOutput>());
    engine::JsonReader reader("bench-mixer.json");
    // The group's "volume" names the parameter "FX", which starts at -6, so the routed sources
    // pass through a volume other than the default.
    const auto json = engine::ParseJson(R"({"parameters": {"FX": -6}, "groups": {"name": "Master",
        "children": [{"name": "FX", "volume": "FX"}]}})",
                                        reader.source());
    const auto mixer = engine::AudioMixer::FromJson(*json, reader);
    auto clip = engine::AudioClip::Create("noise", 48000, 2, 44100);
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    const auto sources = static_cast<int>(state.range(0));
    for (int i = 0; i < sources; ++i) {
        auto* source = engine::GameObject::Create("Source")->AddComponent<engine::AudioSource>();
        source->clip = clip;
        // Without looping the sources would run out during a long measurement, and later
        // iterations would mix silence.
        source->loop = true;
        // Even sources take the costlier path and are spread along x, 5 units ahead on z: with 8
        // sources they stand at x = 0, 2, 4 and 6. Odd ones keep the default routing and blend.
        if (i % 2 == 0) {
            source->SetOutputAudioMixerGroup(mixer->FindGroup("FX"));
            source->spatialBlend = 1.0f;
            source->transform().SetPosition({static_cast<float>(i), 0.0f, 5.0f});
        }
        source->Play();
    }
    for (auto _ : state)
        engine::AudioSystem::Get().Mix(1.0f / 60.0f);
    // Counts one item per source and frame, so the rates for 8, 32 and 128 sources compare the
    // cost of a single source.
    state.SetItemsProcessed(state.iterations() * sources);
    // Removes the listener and sources so that they do not add to a later run.
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_MixOneFrame)->Arg(8)->Arg(32)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
