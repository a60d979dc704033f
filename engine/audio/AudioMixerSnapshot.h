#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// A named set of values for every parameter of one mixer. Moving to it blends those values over real time.
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(const AudioMixerSnapshot&) = delete;
    AudioMixerSnapshot& operator=(const AudioMixerSnapshot&) = delete;

    const std::string& name() const { return m_name; }
    AudioMixer& audioMixer() const { return m_mixer; }

    // Same as audioMixer().TransitionTo(*this, seconds).
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    friend class AudioMixerReader;

    AudioMixerSnapshot(AudioMixer& mixer, std::string name, std::vector<float> values)
        : m_mixer(mixer), m_name(std::move(name)), m_values(std::move(values)) {}

    AudioMixer& m_mixer;
    std::string m_name;
    std::vector<float> m_values;  // one per mixer parameter, in the mixer's parameter order
};

}  // namespace engine
