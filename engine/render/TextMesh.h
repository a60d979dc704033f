#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/TextAnchor.h"
#include "engine/math/Color.h"

namespace engine {

// Text drawn in the world at its object's place, facing along its forward axis.
class TextMesh final : public Component {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 1.0f;  // metres per font unit
    int fontSize = 0;            // 0: the font's own size
    TextAnchor anchor = TextAnchor::UpperLeft;

    static void Fields(FieldTable<TextMesh>& t);
};

}  // namespace engine
