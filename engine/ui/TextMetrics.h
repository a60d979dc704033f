#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"

namespace engine {

// Size of laid-out text, in the text's pixels.
struct TextExtent {
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // all lines
    int lines = 0;
};

// Metrics of the built-in UI font, close enough for layout, best fit and hit areas without a real font:
// every character advances 0.5 of its size (0.55 bold), a sprite 1 size, a line is 1.2 of its largest size.
class TextMetrics {
public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kBoldAdvance = 0.55f;
    static constexpr float kLineHeight = 1.2f;

    // wrapWidth > 0 breaks lines between words to stay within it (a longer word overflows); else only '\n'.
    static TextExtent Measure(const std::vector<TextRun>& runs, float wrapWidth);
};

}  // namespace engine
