#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips everything below its object to its object's rect, for drawing and for the UI ray cast. Mask draws
// its own graphic only with showMaskGraphic; RectMask2D clips without a graphic.
class Mask final : public Behaviour {
public:
    bool showMaskGraphic = true;
};

class RectMask2D final : public Behaviour {};

}  // namespace engine
