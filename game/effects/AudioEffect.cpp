/*
 * Plays an object's sound event through a cached source: Awake looks the source up, Play looks
 * again while the handle is empty, and activation and Play both end in PlayOn, which passes the
 * event whichever source it is given.
 */
#include "game/effects/AudioEffect.h"

namespace game {

void AudioEffect::Fields(engine::FieldTable<AudioEffect>& t) {
    t.Add("PlayAtAwake", &AudioEffect::PlayAtAwake);
    t.Add("AudioEvent", &AudioEffect::AudioEvent);
}

void AudioEffect::Awake() {
    source = GetComponent<engine::AudioSource>();
}

void AudioEffect::OnEnable() {
    if (PlayAtAwake && gameObject().activeInHierarchy()) Play();
}

void AudioEffect::Play() {
    // The source may come after this component on the object.
    if (!source) source = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* own = source.Get()) PlayOn(*own);
}

void AudioEffect::PlayOn(engine::AudioSource& other) const {
    if (AudioEvent != nullptr) AudioEvent->Play(other);
}

}  // namespace game
