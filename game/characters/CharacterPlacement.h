#pragma once

#include <memory>

#include "engine/assets/Blueprint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace game {

// Places one character blueprint at this object's pose when the scene starts (scenes cannot nest
// blueprints). Logs an error when no blueprint is authored.
class CharacterPlacement final : public engine::Behaviour {
public:
    std::shared_ptr<engine::Blueprint> Blueprint;

    static void Fields(engine::FieldTable<CharacterPlacement>& t);
    void Start() override;
};

}  // namespace game
