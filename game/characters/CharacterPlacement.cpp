#include "game/characters/CharacterPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

void CharacterPlacement::Fields(engine::FieldTable<CharacterPlacement>& t) {
    t.Add("Blueprint", &CharacterPlacement::Blueprint);
}

void CharacterPlacement::Start() {
    if (Blueprint == nullptr) {
        engine::Log::Error("CharacterPlacement '{}': no Blueprint to place", gameObject().name());
        return;
    }
    const engine::Vector3 at = transform().position();
    if (engine::GameObject* placed = Blueprint->Instantiate(at, transform().rotation()))
        engine::Log::Info("placed '{}' at ({:.2f}, {:.2f}, {:.2f})", placed->name(), at.x, at.y, at.z);
}

}  // namespace game
