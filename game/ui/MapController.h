#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Marks the world map's interface for scripts that find it by type; no fields, no behaviour.
class MapController final : public engine::Behaviour {};

}  // namespace game
