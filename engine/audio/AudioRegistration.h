#pragma once

namespace engine {

// Names the audio components for scenes and blueprints and makes the audio assets loadable by class
// (AudioClip, AudioMixer). Call once at start, before any scene loads; a second call does nothing.
void RegisterAudioTypes();

}  // namespace engine
