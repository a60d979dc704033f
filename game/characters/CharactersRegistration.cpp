#include "game/characters/CharactersRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/characters/CharacterControl.h"

namespace game {

void RegisterCharactersTypes() {
    engine::ComponentRegistry::Get().Register<CharacterControl>("CharacterControl");
}

}  // namespace game
