#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Marks a canvas for scripts that find it by type; no fields, no behaviour.
class CanvasZeroAlpha final : public engine::Behaviour {};

}  // namespace game
