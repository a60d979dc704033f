/*
 * Computes a group's gain and pitch from its terms and those of its ancestors. Nothing is cached:
 * each call reads the mixer's current parameter values, so a changed parameter counts from the
 * next call on.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : m_mixer(mixer), m_name(std::move(name)), m_parent(parent) {
    m_path = parent ? parent->m_path + "/" + m_name : m_name;
}

float AudioMixerGroup::LevelDecibels() const {
    float decibels = 0.0f;
    // A fixed -6 and a parameter now at -4 give -10 dB; without terms the level is 0 dB.
    for (const Term& term : m_volume)
        decibels += term.parameter >= 0 ? m_mixer.ParameterValue(term.parameter) : term.value;
    return decibels;
}

float AudioMixerGroup::OwnPitch() const {
    float pitch = 1.0f;
    for (const Term& term : m_pitch)
        pitch *= term.parameter >= 0 ? m_mixer.ParameterValue(term.parameter) : term.value;
    return pitch;
}

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group; group = group->m_parent) {
        // Decibels add up within a group; between groups their linear gains are multiplied.
        gain *= Decibels::ToGain(group->LevelDecibels());
    }
    return gain;
}

float AudioMixerGroup::Pitch() const {
    float pitch = 1.0f;
    for (const AudioMixerGroup* group = this; group; group = group->m_parent)
        pitch *= group->OwnPitch();
    return pitch;
}

}  // namespace engine
