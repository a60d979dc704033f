/*
 * Runs the parameters behind a mixer's groups. Each parameter has two layers: a snapshot value,
 * moved by transitions, and an optional set value that hides it. TransitionTo records the start
 * values and the time, and Advance then blends toward the target snapshot. AdvanceAll reaches the
 * mixers through a list that FromJson adds to.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/AudioMixerReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Weak pointers, so that being listed does not keep a mixer alive.
std::vector<std::weak_ptr<AudioMixer>>& LiveMixers() {
    static std::vector<std::weak_ptr<AudioMixer>> mixers;
    return mixers;
}

}  // namespace

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const Json& json, JsonReader& reader) {
    std::shared_ptr<AudioMixer> mixer = AudioMixerReader(reader).Read(json);
    if (mixer) LiveMixers().push_back(mixer);
    return mixer;
}

void AudioMixer::AdvanceAll(double realSeconds) {
    std::vector<std::weak_ptr<AudioMixer>>& mixers = LiveMixers();
    // Expired entries must go first, as the loop below uses the result of lock() without a check.
    std::erase_if(mixers, [](const std::weak_ptr<AudioMixer>& mixer) { return mixer.expired(); });
    for (const std::weak_ptr<AudioMixer>& mixer : mixers)
        mixer.lock()->Advance(realSeconds);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
    for (const auto& group : m_groups) {
        // The first match wins, and parents come before children, so of a parent and a child with
        // the same name the parent is found; a path tells them apart.
        if (group->name() == nameOrPath || group->path() == nameOrPath) return group.get();
    }
    return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& snapshot : m_snapshots) {
        if (snapshot->name() == name) return snapshot.get();
    }
    return nullptr;
}

int AudioMixer::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

float AudioMixer::ParameterValue(int index) const {
    const Parameter& parameter = m_parameters[static_cast<size_t>(index)];
    return parameter.setValue.value_or(parameter.snapshotValue);
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const int index = FindParameter(parameter);
    if (index < 0) {
        Log::Error("AudioMixer '{}': SetFloat of unknown parameter '{}'", name(), parameter);
        return false;
    }
    // A NaN would spread through every sum and product it enters, up to the gain and pitch of
    // whole groups.
    if (std::isnan(value)) {
        Log::Error("AudioMixer '{}': SetFloat('{}') with NaN; the value stays", name(), parameter);
        return false;
    }
    // The snapshot value is left alone and keeps moving underneath, so ClearFloat uncovers
    // wherever the transitions have brought it.
    m_parameters[static_cast<size_t>(index)].setValue = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const int index = FindParameter(parameter);
    if (index < 0) {
        Log::Error("AudioMixer '{}': GetFloat of unknown parameter '{}'", name(), parameter);
        return false;
    }
    value = ParameterValue(index);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const int index = FindParameter(parameter);
    if (index < 0) {
        Log::Error("AudioMixer '{}': ClearFloat of unknown parameter '{}'", name(), parameter);
        return false;
    }
    m_parameters[static_cast<size_t>(index)].setValue.reset();
    return true;
}

void AudioMixer::TransitionTo(AudioMixerSnapshot& snapshot, float seconds) {
    if (&snapshot.audioMixer() != this) {
        Log::Error("AudioMixer '{}': snapshot '{}' belongs to mixer '{}'", name(), snapshot.name(),
                   snapshot.audioMixer().name());
        return;
    }
    double duration = seconds > 0.0f ? seconds : 0.0;  // NaN reads as 0
    // With 2 seconds left, asking again for 5 keeps the 2, while asking for 1 shortens it to 1.
    if (m_target == &snapshot && m_remaining > 0.0) duration = std::min(duration, m_remaining);
    m_target = &snapshot;
    // The blend starts from the values reached so far, so interrupting a running transition causes
    // no jump.
    m_transitionStart.clear();
    for (const Parameter& parameter : m_parameters)
        m_transitionStart.push_back(parameter.snapshotValue);
    m_duration = duration;
    m_remaining = duration;
    // Advance does nothing once m_remaining is 0, so an immediate change has to be written here. A
    // snapshot's m_values run parallel to m_parameters.
    if (duration <= 0.0) {
        for (size_t i = 0; i < m_parameters.size(); ++i)
            m_parameters[i].snapshotValue = snapshot.m_values[i];
    }
}

void AudioMixer::Advance(double realSeconds) {
    // The negated comparison turns away NaN as well as zero and negative times. Past this line
    // m_duration is above 0, since m_remaining never exceeds it, so the division is defined.
    if (m_remaining <= 0.0 || !(realSeconds > 0.0)) return;
    m_remaining = std::max(0.0, m_remaining - realSeconds);
    const double t = 1.0 - m_remaining / m_duration;
    for (size_t i = 0; i < m_parameters.size(); ++i) {
        const float from = m_transitionStart[i];
        const float to = m_target->m_values[i];
        // With 1 of 4 seconds left t is 0.75, so a move from -80 to 0 stands at -20. The last step
        // stores the target itself, free of rounding.
        m_parameters[i].snapshotValue = m_remaining > 0.0 ? static_cast<float>(from + (to - from) * t) : to;
    }
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    m_mixer.TransitionTo(*this, seconds);
}

}  // namespace engine
