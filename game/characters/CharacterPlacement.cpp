#include "game/characters/CharacterPlacement.h"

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
    if (CharacterTemplate != nullptr) {
        if (auto* character = placed->GetComponent<CharacterControl>())
            character->CharacterTemplate = CharacterTemplate;
        else
            engine::Log::Error("CharacterPlacement '{}': '{}' has no character to take template {}",
                               gameObject().name(), placed->name(), CharacterTemplate->id);
    }
    engine::Log::Info("placed '{}' at ({:.2f}, {:.2f}, {:.2f})", placed->name(), at.x, at.y, at.z);
}

}  // namespace game
