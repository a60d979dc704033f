#pragma once

#include <memory>

#include "engine/assets/Blueprint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/characters/CharacterTemplate.h"

namespace game {

// Places one character blueprint at this object's pose when the scene starts (scenes cannot nest
// blueprints), optionally as another kind of character. Logs an error when no blueprint is authored.
class CharacterPlacement final : public engine::Behaviour {
public:
    std::shared_ptr<engine::Blueprint> Blueprint;
    // Given to the placed character in place of its blueprint's; none keeps the blueprint's.
    std::shared_ptr<game::CharacterTemplate> CharacterTemplate;

    static void Fields(engine::FieldTable<CharacterPlacement>& t);
    void Start() override;
};

}  // namespace game
