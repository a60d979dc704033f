/*
 * Plays one entry's event per call; the three play forms share Pick and draw afresh each time.
 */
#include "game/core/CompositeAudioEvent.h"

#include "engine/math/Random.h"

namespace game {

AudioEvent* CompositeAudioEvent::Pick() const {
    float total = 0.0f;
    for (const CompositeEntry& entry : Entries)
        total += entry.Weight;
    // With weights 1 and 3, r = 2.5 passes the first entry, drops to 1.5 and picks the second.
    float r = engine::Random::Range(0.0f, total);
    for (const CompositeEntry& entry : Entries) {
        if (r <= entry.Weight) return entry.Event.get();
        r -= entry.Weight;
    }
    // Reached when Entries is empty.
    return nullptr;
}

void CompositeAudioEvent::Play(engine::AudioSource& source) {
    if (AudioEvent* picked = Pick()) picked->Play(source);
}

void CompositeAudioEvent::PlayOneShot(engine::AudioSource& source) {
    if (AudioEvent* picked = Pick()) picked->PlayOneShot(source);
}

void CompositeAudioEvent::PlayAtTime(engine::AudioSource& source, double dspTime) {
    if (AudioEvent* picked = Pick()) picked->PlayAtTime(source, dspTime);
}

}  // namespace game
