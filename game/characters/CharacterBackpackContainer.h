#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Marks the object under a character that holds its backpack model.
class CharacterBackpackContainer final : public engine::Behaviour {};

}  // namespace game
