#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A whole texture (or the uvRect part of it) drawn in the rect, for render targets and generated images.
class RawImage final : public Graphic {
public:
    std::shared_ptr<const Texture> texture;  // nullptr: a plain rectangle in the colour
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};     // the part of the texture shown, 0..1 across it
};

}  // namespace engine
