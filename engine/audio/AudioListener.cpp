/*
 * Keeps the enabled listeners and the volume in one shared object, created on first use. OnEnable
 * appends and OnDisable removes, so the front live entry is the current listener, and a world
 * reset clears the list and puts the volume back to 1.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct Listeners {
    std::vector<Handle<AudioListener>> enabled;  // in enable order
    float volume = 1.0f;

    Listeners() {
        Runtime::Get().WorldReset().Subscribe([this] {
            enabled.clear();
            volume = 1.0f;
        });
    }
};

// The reset callback captures the object's address, which stays valid because a function-local
// static never moves.
Listeners& TheListeners() {
    static Listeners listeners;
    return listeners;
}

}  // namespace

AudioListener* AudioListener::Current() {
    for (const Handle<AudioListener>& listener : TheListeners().enabled) {
        if (AudioListener* live = listener.Get()) return live;
    }
    return nullptr;
}

float AudioListener::volume() {
    return TheListeners().volume;
}

void AudioListener::SetVolume(float volume) {
    TheListeners().volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::OnEnable() {
    TheListeners().enabled.emplace_back(this);
}

void AudioListener::OnDisable() {
    // Also drops handles whose listener is gone.
    std::erase_if(TheListeners().enabled,
                  [this](const Handle<AudioListener>& h) { return !h || h.Get() == this; });
}

}  // namespace engine
