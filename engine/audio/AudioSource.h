#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/detail/Voice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace engine {

class AudioListener;

enum class AudioRolloffMode { Logarithmic, Linear };

// Plays clips at its object's position. Sound runs on the audio clock (real time): the time scale does not
// touch it. Disabling the source or deactivating its object stops it; with playOnAwake it plays again at each
// enable. A source with an output group is heard at that group's gain and pitch.
class AudioSource final : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback-rate factor; below 0 counts as 0
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;          // keeps playing, silently
    float spatialBlend = 0.0f;  // 0 = heard the same everywhere, 1 = fully placed (distance and side)
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;    // metres: no attenuation closer than this
    float maxDistance = 500.0f;  // metres: Linear is silent from here, Logarithmic stops falling here

    // Keeps the group's mixer alive; nullptr plays straight to the listener.
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return m_output; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    // Plays `clip` from the current time (0 unless set while stopped); when already playing, from 0 again.
    void Play();
    // Starts as Play does once the audio clock reaches `dspTime` (AudioSettings::dspTime seconds); at the
    // next mix when that is past. isPlaying is true while waiting.
    void PlayScheduled(double dspTime);
    // Plays `oneShot` once on top of whatever plays, at volume * volumeScale; not touched by Play or time.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops everything, one-shots too; the time goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause (or Play) goes on from there.
    void Pause();
    void UnPause();
    // The clip or a one-shot is sounding or scheduled; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return m_state == State::Paused; }

    // Position in the clip, seconds / frames. Setting clamps to the clip and also works while stopped.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int frames);

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldTable<AudioSource>& t);

private:
    friend class AudioSystem;
    enum class State { Stopped, Scheduled, Playing, Paused };

    // Adds this source's sound to `out` (interleaved stereo), whose first frame is output frame `blockStart`.
    void Mix(std::span<float> out, long long blockStart, int sampleRate, const AudioListener* listener);
    // Gain and playback-rate factor from the volume, the output group and the listener (no listener: 2D).
    VoiceMix MixFor(const Voice& voice, int sampleRate, const AudioListener* listener) const;

    std::shared_ptr<AudioMixerGroup> m_output;
    State m_state = State::Stopped;
    State m_stateBeforePause = State::Stopped;
    Voice m_main;
    std::vector<Voice> m_oneShots;
    double m_scheduledDspTime = 0.0;
};

}  // namespace engine
