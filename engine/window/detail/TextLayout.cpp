/*
 * Turns styled text into pen positions on the screen. LayOutText flattens the runs into one list
 * of pieces, measured through the GlyphSource and with '\n' kept as markers; BreakLines groups
 * that list into lines, and a last pass walks the lines from the top down and emits the glyphs.
 * Measuring has to come first, since wrapping needs the advances and alignment needs the finished
 * widths and heights. Screen y grows upwards here.
 */
#include "engine/window/detail/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextMetrics.h"

namespace engine::detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One character (or sprite) with its style, sized in screen pixels.
struct Piece {
    char32_t codepoint = 0;  // 0 for a sprite
    FontFaceKey face;
    Color color;
    float voffset = 0.0f;
    float advance = 0.0f;
    float size = 0.0f;  // screen pixels
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
    float size = 0.0f;  // the largest size on it
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Leaves trailing spaces out, so they neither force a wrap nor shift centred and right-aligned
// text. A line of spaces alone measures 0.
float TrimmedWidth(const std::vector<Piece>& pieces) {
    float width = 0.0f;
    size_t end = pieces.size();
    while (end > 0 && IsSpace(pieces[end - 1].codepoint))
        --end;
    for (size_t i = 0; i < end; ++i)
        width += pieces[i].advance;
    return width;
}

// Breaks the pieces into lines; `pieces` holds '\n' for hard breaks.
std::vector<Line> BreakLines(const std::vector<Piece>& pieces, float wrapWidth, float baseSize) {
    std::vector<Line> lines(1);
    size_t i = 0;
    while (i < pieces.size()) {
        if (pieces[i].codepoint == U'\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        // A word with the spaces after it.
        size_t end = i;
        while (end < pieces.size() && pieces[end].codepoint != U'\n' && !IsSpace(pieces[end].codepoint))
            ++end;
        while (end < pieces.size() && IsSpace(pieces[end].codepoint))
            ++end;
        std::vector<Piece> word(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                                pieces.begin() + static_cast<std::ptrdiff_t>(end));
        Line& line = lines.back();
        // The first word on a line is taken whatever its width, so an overlong word cannot leave
        // an empty line before it. A wrapWidth of 0 turns wrapping off.
        if (wrapWidth > 0.0f && !line.pieces.empty()) {
            std::vector<Piece> joined = line.pieces;
            joined.insert(joined.end(), word.begin(), word.end());
            // The 0.01 absorbs float rounding, so a word that fits exactly stays on the line.
            if (TrimmedWidth(joined) > wrapWidth + 0.01f) lines.emplace_back();
        }
        lines.back().pieces.insert(lines.back().pieces.end(), word.begin(), word.end());
        i = end;
    }
    for (Line& line : lines) {
        line.width = TrimmedWidth(line.pieces);
        // The '\n' itself is not stored in a line, so a blank line has no piece to take a height
        // from and gets the largest run size instead.
        line.size = line.pieces.empty() ? baseSize : 0.0f;
        for (const Piece& p : line.pieces)
            line.size = std::max(line.size, p.size);
    }
    return lines;
}

int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x06 ? 1
                          : (lead >> 4) == 0x0E ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // A stray continuation byte, or a lead whose sequence runs past the end, costs one byte
        // only, so decoding resumes at the next one.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead: C3 A9 gives 0xC3 & 0x1F = 3, then 3 << 6 |
        // 0x29 = 0xE9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and values past the Unicode range. C0 80 would decode
        // to 0, below the 0x80 that two bytes must reach, so each of its bytes becomes a U+FFFD.
        if (!valid || c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += kReplacement;
            ++i;
            continue;
        }
        out += c;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void LayOutText(const std::vector<TextRun>& runs, const TextBox& box, GlyphSource& glyphs,
                std::vector<PlacedGlyph>& out) {
    out.clear();
    std::vector<Piece> pieces;
    float baseSize = 0.0f;
    for (const TextRun& run : runs) {
        const float size = std::max(run.style.size * box.scale, 1.0f);
        baseSize = std::max(baseSize, size);
        const FontFaceKey face{static_cast<int>(std::lround(size)), run.style.bold, run.style.italic};
        if (run.IsSprite()) {
            pieces.push_back({0, face, run.style.color, run.voffset * box.scale, size, size});
            continue;
        }
        for (const char32_t c : DecodeUtf8(run.text)) {
            if (c == U'\r') continue;
            const float advance = c == U'\n' ? 0.0f : glyphs.Advance(c, face);
            pieces.push_back({c, face, run.style.color, run.voffset * box.scale, advance, size});
        }
    }
    if (pieces.empty()) return;
    const std::vector<Line> lines = BreakLines(pieces, box.wrap ? box.rect.width : 0.0f, baseSize);

    const float spacing = box.lineSpacing;
    float blockHeight = 0.0f;
    for (const Line& line : lines)
        blockHeight += line.size * TextMetrics::kLineHeight * spacing;
    const Rect& r = box.rect;
    const int row = Row(box.alignment);
    // The top edge of the block: in a rect from y 0 to 100, a block 24 high starts at 100, 62 or
    // 24.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockHeight * 0.5f : r.yMin() + blockHeight;
    for (const Line& line : lines) {
        const float height = line.size * TextMetrics::kLineHeight * spacing;
        // The plain face sets the baseline for the whole line, so bold or italic pieces do not
        // move it.
        const FontFaceKey lineFace{static_cast<int>(std::lround(line.size)), false, false};
        const float ascent = glyphs.Ascent(lineFace), descent = glyphs.Descent(lineFace);
        // Centres ascent plus descent in the line's height: with top 100, height 24, ascent 15 and
        // descent 4 the baseline is at 82.5.
        const float baseline = top - (height - (ascent + descent)) * 0.5f - ascent;
        const int column = Column(box.alignment);
        float x = column == 0   ? r.xMin()
                  : column == 1 ? r.center().x - line.width * 0.5f
                                : r.xMax() - line.width;
        for (const Piece& p : line.pieces) {
            if (p.codepoint != 0 && !IsSpace(p.codepoint))
                out.push_back({p.codepoint, p.face, {x, baseline + p.voffset}, p.color});
            x += p.advance;
        }
        top -= height;
    }
}

}  // namespace engine::detail
