/*
 * Instantiates the authored blueprint at this object's own position and rotation, then searches
 * the placed object for a character and swaps in the authored template if there is one. Without a
 * blueprint it logs an error and places nothing; a template with no character to take it is logged
 * too, but the object stays placed.
 */
#include "game/characters/CharacterPlacement.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterControl.h"

namespace game {

void CharacterPlacement::Fields(engine::FieldTable<CharacterPlacement>& t) {
    t.Add("Blueprint", &CharacterPlacement::Blueprint);
    t.Add("CharacterTemplate", &CharacterPlacement::CharacterTemplate);
}

void CharacterPlacement::Start() {
    if (Blueprint == nullptr) {
        engine::Log::Error("CharacterPlacement '{}': no Blueprint to place", gameObject().name());
        return;
    }
    const engine::Vector3 at = transform().position();
    engine::GameObject* placed = Blueprint->Instantiate(at, transform().rotation());
    if (placed == nullptr) return;
    // The blueprint's root holds the character beside its aim and look targets.
    auto* character = placed->GetComponentInChildren<CharacterControl>(true);
    if (CharacterTemplate != nullptr) {
        // A template is applied once, when the character starts, so it has to be replaced here,
        // right after the object is made.
        if (character != nullptr)
            character->CharacterTemplate = CharacterTemplate;
        else
            engine::Log::Error("CharacterPlacement '{}': '{}' has no character to take template {}",
                               gameObject().name(), placed->name(), CharacterTemplate->id);
    }
    const std::string& name = character != nullptr ? character->gameObject().name() : placed->name();
    engine::Log::Info("placed '{}' at ({:.2f}, {:.2f}, {:.2f})", name, at.x, at.y, at.z);
}

}  // namespace game
