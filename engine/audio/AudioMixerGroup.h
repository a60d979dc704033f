#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// One node of a mixer's group tree. A source routed to a group is heard at the group's gain times the gains
// of every group above it, and played at the product of their pitch factors.
class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return m_name; }
    // Names from the root down, joined by '/': "Master/FX".
    const std::string& path() const { return m_path; }
    AudioMixer& audioMixer() const { return m_mixer; }
    AudioMixerGroup* parent() const { return m_parent; }
    const std::vector<AudioMixerGroup*>& children() const { return m_children; }

    // Linear amplitude factor of this group and all above it; 0 when any of them is at silence.
    float Gain() const;
    // Playback-rate factor of this group and all above it.
    float Pitch() const;

private:
    friend class AudioMixer;
    friend class AudioMixerReader;

    // A fixed number, or the current value of the mixer parameter at `parameter` when that is >= 0.
    struct Term {
        int parameter = -1;
        float value = 0.0f;
    };

    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

    float LevelDecibels() const;  // sum of the volume terms
    float OwnPitch() const;       // product of the pitch terms

    AudioMixer& m_mixer;
    std::string m_name;
    std::string m_path;
    AudioMixerGroup* m_parent;
    std::vector<AudioMixerGroup*> m_children;
    std::vector<Term> m_volume;  // dB, summed
    std::vector<Term> m_pitch;   // factors, multiplied
};

}  // namespace engine
