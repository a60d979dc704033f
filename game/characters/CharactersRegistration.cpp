#include "game/characters/CharactersRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/characters/CharacterControl.h"

namespace game {

void RegisterCharactersTypes() {
    static const bool registered = [] {
        engine::ComponentRegistry::Get().Register<CharacterControl>("CharacterControl");
        return true;
    }();
    (void)registered;
}

}  // namespace game
