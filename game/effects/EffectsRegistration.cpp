#include "game/effects/EffectsRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {

void RegisterEffectsTypes() {
    engine::ComponentRegistry::Get().Register<ParticleFXSystem>("ParticleFXSystem");
}

}  // namespace game
