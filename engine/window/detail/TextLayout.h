#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::detail {

// The face of a font at a size, as layout needs it. Sizes in pixels.
struct FontFaceKey {
    int pixelSize = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontFaceKey&) const = default;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Pixels the pen moves after the character.
    virtual float Advance(char32_t codepoint, const FontFaceKey& face) = 0;
    // Pixels above the baseline of the face's tallest letters / below it of the lowest (positive).
    virtual float Ascent(const FontFaceKey& face) = 0;
    virtual float Descent(const FontFaceKey& face) = 0;
};

// One character placed: its pen position on the baseline, in screen pixels.
struct PlacedGlyph {
    char32_t codepoint = 0;
    FontFaceKey face;
    Vector2 pen;
    Color color;
};

struct TextBox {
    Rect rect;  // screen pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines between words to stay inside the rect's width
    float lineSpacing = 1.0f;
    float scale = 1.0f;  // screen pixels per text pixel (the canvas's scale)
};

// Lays out rich-text runs in a box: lines break at '\n' and, when wrapping, between words (a word longer
// than the line overflows); each line is 1.2 of its largest size (times the spacing) tall; the block of lines
// and each line are placed by the alignment. Sprites keep a square of their size empty. Whitespace is not
// placed.
void LayOutText(const std::vector<TextRun>& runs, const TextBox& box, GlyphSource& glyphs,
                std::vector<PlacedGlyph>& out);

// The code points of UTF-8 text; a malformed sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::detail
