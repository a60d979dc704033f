/*
 * Ties the audio component types to the names given here and hands the asset types to the resource
 * loader. The name strings are separate from the C++ class names, so renaming a class leaves them
 * as they are.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    Resources::Register<AudioClip>();
    Resources::Register<AudioMixer>();
}

}  // namespace engine
