#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// The style a text starts in, before any tag.
struct TextStyle {
    Color color = Color::White();
    float size = 14.0f;  // pixels
    bool bold = false;
    bool italic = false;

    bool operator==(const TextStyle&) const = default;
};

// A piece of shown text in one style, or one inline sprite.
struct TextRun {
    std::string text;  // UTF-8 as shown; empty for a sprite
    TextStyle style;
    float voffset = 0.0f;    // pixels above the baseline
    int spriteIndex = -1;    // <sprite index=N> or <sprite=N>
    std::string spriteName;  // <sprite name="..."> or <sprite name=...>

    bool IsSprite() const { return spriteIndex >= 0 || !spriteName.empty(); }
    bool operator==(const TextRun&) const = default;
};

// The markup of UI texts. Tags (names case-insensitive, spaces allowed around '='):
//   <b> <i> <color=#rrggbb | #rrggbbaa | #rgb | #rgba | name> <size=px | N% | +px | -px | Nem>
//   <voffset=px | Nem> each closed by </name>, and <sprite index=N>, <sprite=N>, <sprite name=...>.
// A tag that is unknown, malformed or closes nothing open is shown as literal text; a tag left open ends
// with the text. "&lt;" shows '<' and "&amp;" shows '&', so Escape(data) always shows as typed and can
// neither open nor close a tag of the markup around it.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view markup, const TextStyle& base);
    // The markup that shows `literal` character for character.
    static std::string Escape(std::string_view literal);
    // The runs' text joined; a sprite shows as "[sprite N]" or "[sprite name]".
    static std::string PlainText(const std::vector<TextRun>& runs);
};

}  // namespace engine
