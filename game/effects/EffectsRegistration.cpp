#include "game/effects/EffectsRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {

void RegisterEffectsTypes() {
    static const bool registered = [] {
        engine::ComponentRegistry::Get().Register<ParticleFXSystem>("ParticleFXSystem");
        return true;
    }();
    (void)registered;
}

}  // namespace game
