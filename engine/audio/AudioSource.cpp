/*
 * Keeps the play state of one source and adds its sound to the mixer's block. Play, PlayScheduled,
 * Pause and Stop only change the state and the voices; sound is produced later, when AudioSystem
 * calls Mix. One main voice follows the clip, the schedule and the time setters, while one-shots
 * live in their own list and end by themselves. OnEnable and OnDisable add the source to
 * AudioSystem and take it out again, so a source is mixed only between the two.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Latest audio clock time a schedule may name (about 31 700 years), so the frame count cannot overflow.
constexpr double kLatestDspTime = 1e12;

// Logarithmic gain is minDistance / distance: with a minimum of 1, a source 4 away is heard at
// 0.25. Past maxDistance the gain stays at its value there instead of reaching 0.
float Rolloff(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    const float nearest = std::max(minDistance, 0.0f);
    if (distance <= nearest) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        // Returning here also keeps the division below positive, since what is left satisfies
        // nearest < distance < maxDistance. With 1 and 5 as limits, a distance of 2 gives (5 - 2)
        // / (5 - 1) = 0.75.
        if (distance >= maxDistance) return 0.0f;
        return (maxDistance - distance) / (maxDistance - nearest);
    }
    return nearest / std::min(distance, std::max(maxDistance, nearest));
}

}  // namespace

void AudioSource::Fields(FieldTable<AudioSource>& t) {
    t.Add("clip", &AudioSource::clip);
    t.Add("volume", &AudioSource::volume).Range(0.0, 1.0);
    t.Add("pitch", &AudioSource::pitch).Range(-3.0, 3.0);
    t.Add("loop", &AudioSource::loop);
    t.Add("playOnAwake", &AudioSource::playOnAwake);
    t.Add("mute", &AudioSource::mute);
    t.Add("spatialBlend", &AudioSource::spatialBlend).Range(0.0, 1.0);
    t.Add("rolloffMode", &AudioSource::rolloffMode);
    t.Add("minDistance", &AudioSource::minDistance).Min(0.0);
    t.Add("maxDistance", &AudioSource::maxDistance).Min(0.0);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    if (!group) {
        m_output.reset();
        return;
    }
    // The aliasing constructor points at the group but shares ownership of the whole mixer, which
    // is what keeps the group valid. The mixer must itself be held by a shared_ptr, or
    // shared_from_this throws.
    m_output = std::shared_ptr<AudioMixerGroup>(group->audioMixer().shared_from_this(), group);
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '{}': Play without a clip does nothing", gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}': cannot play a disabled source", gameObject().name());
        return;
    }
    // Paused does not count as a restart, so Play on a paused source goes on from the held
    // position.
    const bool restart = m_state == State::Playing || m_state == State::Scheduled;
    m_main.clip = clip;
    // The position may have been set for a longer clip, so it is capped at the length of the new
    // one.
    m_main.position = restart ? 0.0 : std::min(m_main.position, static_cast<double>(clip->samples()));
    m_state = State::Playing;
}

void AudioSource::PlayScheduled(double dspTime) {
    Play();
    if (m_state != State::Playing) return;
    // The cap also catches infinity. At 48000 Hz, 1e12 seconds is 4.8e16 frames, well inside the
    // range of long long.
    m_scheduledDspTime = dspTime > 0.0 ? std::min(dspTime, kLatestDspTime) : 0.0;  // NaN reads as now
    m_state = State::Scheduled;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on '{}': PlayOneShot without a clip does nothing", gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}': cannot play a disabled source", gameObject().name());
        return;
    }
    m_oneShots.push_back({std::move(oneShot), 0.0, std::max(volumeScale, 0.0f)});
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_main.position = 0.0;
    m_oneShots.clear();
}

void AudioSource::Pause() {
    // Without this check a second Pause would save Paused as the state to return to, and UnPause
    // could not leave it.
    if (m_state == State::Paused) return;
    m_stateBeforePause = m_state;
    m_state = State::Paused;
}

void AudioSource::UnPause() {
    if (m_state == State::Paused) m_state = m_stateBeforePause;
}

bool AudioSource::isPlaying() const {
    if (m_state == State::Paused) return false;
    return m_state != State::Stopped || !m_oneShots.empty();
}

float AudioSource::time() const {
    // The position belongs to the clip that Play started, and the public `clip` field may have
    // been changed since; that field is used only before anything has played.
    const AudioClip* playing = m_main.clip ? m_main.clip.get() : clip.get();
    return playing ? static_cast<float>(m_main.position / playing->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* playing = m_main.clip ? m_main.clip.get() : clip.get();
    if (!playing) return;
    // The clamp is done in double because casting a value outside the range of int is undefined.
    SetTimeSamples(static_cast<int>(std::clamp(static_cast<double>(seconds) * playing->frequency(), 0.0,
                                               static_cast<double>(playing->samples()))));
}

int AudioSource::timeSamples() const {
    return static_cast<int>(m_main.position);
}

void AudioSource::SetTimeSamples(int frames) {
    const AudioClip* playing = m_main.clip ? m_main.clip.get() : clip.get();
    const int last = playing ? playing->samples() : 0;
    m_main.position = std::clamp(frames, 0, last);
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Stop also drops a pause or a pending schedule, so none of them survives into the next
    // enable.
    Stop();
    AudioSystem::Get().Remove(*this);
}

VoiceMix AudioSource::MixFor(const Voice& voice, int sampleRate, const AudioListener* listener) const {
    float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume();
    float rate = std::max(pitch, 0.0f);
    if (m_output) {
        gain *= m_output->Gain();
        rate *= std::max(m_output->Pitch(), 0.0f);
    }
    float pan = 0.0f;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (listener && blend > 0.0f) {
        const Vector3 offset = transform().position() - listener->transform().position();
        const float distance = offset.Magnitude();
        // The blend moves the factor between 1 (no attenuation) and the full rolloff: a rolloff of
        // 0.25 at blend 0.5 gives 1 - 0.75 * 0.5 = 0.625.
        gain *= 1.0f + (Rolloff(rolloffMode, distance, minDistance, maxDistance) - 1.0f) * blend;
        // The dot product is 1 for a source directly to the listener's right, -1 to the left and 0
        // straight ahead or behind. At nearly zero distance there is no direction to divide out,
        // so the sound stays centred.
        if (distance > 1e-5f) pan = Vector3::Dot(offset / distance, listener->transform().right()) * blend;
    }
    VoiceMix mix;
    // Only the far side is turned down: pan 0.5 gives left 0.5 and right 1.
    mix.gainLeft = gain * std::min(1.0f, 1.0f - pan);
    mix.gainRight = gain * std::min(1.0f, 1.0f + pan);
    // The step is in clip frames per output frame, so a 44100 Hz clip on a 48000 Hz output at
    // pitch 1 advances by 0.91875.
    mix.step = static_cast<double>(rate) * voice.clip->frequency() / sampleRate;
    return mix;
}

void AudioSource::Mix(std::span<float> out, long long blockStart, int sampleRate,
                      const AudioListener* listener) {
    // A schedule is not looked at while paused; if its time passes meanwhile, the clip starts at
    // the first mix after UnPause.
    if (m_state == State::Paused) return;
    std::span<float> mainPart = out;
    if (m_state == State::Scheduled) {
        const long long startFrame = std::llround(m_scheduledDspTime * sampleRate);
        // Starts the clip on its exact frame within the block. With blockStart 4800 and 800
        // frames, a start at 5000 skips 200 frames (400 floats), a start at 4000 is late and skips
        // none, and one at 5600 waits for the next block.
        if (startFrame < blockStart + static_cast<long long>(out.size() / 2)) {
            const long long offset = std::max(0LL, startFrame - blockStart);
            mainPart = out.subspan(static_cast<size_t>(offset) * 2);
            m_state = State::Playing;
        }
    }
    if (m_state == State::Playing) {
        VoiceMix mix = MixFor(m_main, sampleRate, listener);
        mix.loop = loop;
        if (!MixVoice(m_main, mainPart, mix)) {
            m_state = State::Stopped;
            m_main.position = 0.0;
        }
    }
    // The predicate does the mixing as well: it runs once per voice, and a voice whose MixVoice
    // returns false is removed. One-shots get the whole block, so a scheduled main clip does not
    // delay them.
    std::erase_if(m_oneShots,
                  [&](Voice& voice) { return !MixVoice(voice, out, MixFor(voice, sampleRate, listener)); });
}

}  // namespace engine
