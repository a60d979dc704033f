#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Asset.h"

namespace engine {

// A mixer asset: a tree of groups, named parameters that set the groups' levels (dB) and pitch (factors), and
// snapshots. Snapshots move every parameter that SetFloat has not set; a value set with SetFloat stays until
// ClearFloat. Transitions run on real time (the audio system advances them), so they go on at time scale 0.
//
// JSON form (content/Audio/GameMixer.json):
//   "parameters": {"Master": 0, "Pitch": 1, ...}       every parameter with its default value
//   "groups": {"name": "Master", "volume": ..., "pitch": ..., "children": [groups]}
//       volume: dB, pitch: a factor; each is a number, a parameter name, or an array of them (dB summed,
//       factors multiplied); absent means 0 dB / factor 1
//   "snapshots": [{"name": "MenuSnapshot", "values": {"FX": -80}}]   unlisted parameters take their default
//   "startSnapshot": "Init"                              the snapshot in force at load (default: the first)
//   "name": "GameMixer"                                  default: the file's name
class AudioMixer : public Asset {
public:
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer() override;

    // Reads the JSON form above. Each problem is logged through `reader` (file and field) and that entry is
    // skipped; nullptr (logged) when there is no group tree at all.
    // Resources::Load<AudioMixer>("Audio/GameMixer") comes here.
    static std::shared_ptr<AudioMixer> FromJson(const Json& json, JsonReader& reader);

    AudioMixerGroup& masterGroup() const { return *m_groups.front(); }
    // By name ("FX") or path ("Master/FX"); nullptr when absent.
    AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
    // nullptr when absent.
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    // The snapshot last moved to (the start snapshot after loading); nullptr when the mixer has none.
    AudioMixerSnapshot* targetSnapshot() const { return m_target; }
    bool IsTransitioning() const { return m_remaining > 0.0; }

    // Sets a parameter (dB for a level, a factor for a pitch) until ClearFloat; snapshots leave it alone.
    // False (logged) for an unknown name or a NaN value.
    bool SetFloat(std::string_view parameter, float value);
    // The parameter's current value. False (logged), and `value` untouched, for an unknown name.
    bool GetFloat(std::string_view parameter, float& value) const;
    // Hands the parameter back to the snapshots: it takes the current snapshot value at once.
    bool ClearFloat(std::string_view parameter);

    // Blends every parameter not set by SetFloat from its current value to the snapshot's over `seconds` of
    // real time; at once when seconds <= 0. A call toward the snapshot already being approached never delays
    // the arrival: it ends at the earlier of the two deadlines. The snapshot must belong to this mixer.
    void TransitionTo(AudioMixerSnapshot& snapshot, float seconds);
    // Moves a running transition on by `realSeconds` (>= 0).
    void Advance(double realSeconds);
    // Advance on every mixer alive (the audio system, once a frame, with the real frame time).
    static void AdvanceAll(double realSeconds);

private:
    friend class AudioMixerGroup;
    friend class AudioMixerReader;

    struct Parameter {
        std::string name;
        float snapshotValue = 0.0f;     // where the snapshots have moved it
        std::optional<float> setValue;  // from SetFloat; wins over snapshotValue
    };

    AudioMixer() = default;

    int FindParameter(std::string_view name) const;
    float ParameterValue(int index) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;  // front() is the root, parents before children
    std::vector<Parameter> m_parameters;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;

    AudioMixerSnapshot* m_target = nullptr;
    std::vector<float> m_transitionStart;  // snapshot values when the running transition began
    double m_duration = 0.0;               // seconds from m_transitionStart to the target
    double m_remaining = 0.0;              // seconds left; 0 when no transition runs
};

}  // namespace engine
