#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

// The pieces the widgets build themselves from.
namespace platform::detail {

// A new UI object under `parent` (nullptr: a root), its rect spanning anchorMin..anchorMax of the parent's
// rect, inset by offsetMin (lower left) and offsetMax (upper right), canvas units.
engine::RectTransform& MakeUiObject(std::string name, engine::Transform* parent, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 offsetMin = {},
                                    engine::Vector2 offsetMax = {});
engine::Text& MakeLabel(std::string name, engine::Transform& parent, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, int fontSize, engine::TextAnchor alignment);
engine::Image& MakeImage(std::string name, engine::Transform& parent, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Color color = engine::Color::White());

}  // namespace platform::detail
