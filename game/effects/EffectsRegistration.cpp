/*
 * Ties five component types to text names in the engine's shared registry. The names are literals,
 * independent of the C++ identifiers: renaming a class leaves its registered name, and the data
 * that uses it, as they were.
 */
#include "game/effects/EffectsRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/effects/AttackDecayAudioEffect.h"
#include "game/effects/AttackDecayAudioSource.h"
#include "game/effects/AudioEffect.h"
#include "game/effects/FadeAudio.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {

void RegisterEffectsTypes() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    registry.Register<ParticleFXSystem>("ParticleFXSystem");
    registry.Register<AudioEffect>("AudioEffect");
    registry.Register<AttackDecayAudioSource>("AttackDecayAudioSource");
    registry.Register<AttackDecayAudioEffect>("AttackDecayAudioEffect");
    registry.Register<FadeAudio>("FadeAudio");
}

}  // namespace game
