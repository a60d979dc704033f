/*
 * Estimates the extent of styled runs from fixed per-character ratios. Runs are flattened into
 * glyphs, Measure gathers the glyphs into words, and LineBuilder places the words on lines and
 * adds up the extent. Words form across run boundaries, so a style change inside a word gives no
 * place to break.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace engine {
namespace {

struct Glyph {
    float advance = 0.0f;
    float size = 0.0f;
    bool space = false;
    bool newline = false;
};

// One glyph per UTF-8 code point (continuation bytes add nothing).
std::vector<Glyph> Glyphs(const std::vector<TextRun>& runs) {
    std::vector<Glyph> glyphs;
    for (const TextRun& run : runs) {
        const float size = run.style.size;
        if (run.IsSprite()) {
            glyphs.push_back({size, size, false, false});
            continue;
        }
        const float advance = size * (run.style.bold ? TextMetrics::kBoldAdvance : TextMetrics::kAdvance);
        for (const char c : run.text) {
            // Bytes of the form 10xxxxxx continue a character, so a two-byte letter advances once.
            if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
            glyphs.push_back({c == '\n' ? 0.0f : advance, size, c == ' ' || c == '\t', c == '\n'});
        }
    }
    return glyphs;
}

// Greedy word wrap; an empty line is as tall as the text's first character.
class LineBuilder {
public:
    LineBuilder(float wrapWidth, float emptyLineSize) : m_wrap(wrapWidth), m_emptyLineSize(emptyLineSize) {}

    // A word is never pushed off an empty line, so an overlong one overflows without leaving a
    // blank line above it. Spaces before a line's first word are dropped. At size 10, "aaa bbb"
    // with a wrap of 30 needs 15 + 5 + 15 = 35, so it becomes two lines, 15 wide and 24 high.
    void AddWord(float width, float size, float spaceBefore) {
        if (m_wrap > 0.0f && m_size > 0.0f && m_width + spaceBefore + width > m_wrap) Break();
        m_width += (m_size > 0.0f ? spaceBefore : 0.0f) + width;
        m_size = std::max(m_size, size);
    }
    void Break() {
        m_extent.width = std::max(m_extent.width, m_width);
        m_extent.height += (m_size > 0.0f ? m_size : m_emptyLineSize) * TextMetrics::kLineHeight;
        ++m_extent.lines;
        m_width = m_size = 0.0f;
    }
    // Closes the line still open, so text ending in '\n' counts one more, empty line.
    TextExtent Finish() {
        Break();
        return m_extent;
    }

private:
    float m_wrap;
    float m_emptyLineSize;
    float m_width = 0.0f;
    float m_size = 0.0f;  // largest word size on the line; 0 while it is empty
    TextExtent m_extent;
};

}  // namespace

TextExtent TextMetrics::Measure(const std::vector<TextRun>& runs, float wrapWidth) {
    const std::vector<Glyph> glyphs = Glyphs(runs);
    if (glyphs.empty()) return {};
    LineBuilder lines(wrapWidth, glyphs.front().size);
    float space = 0.0f, wordWidth = 0.0f, wordSize = 0.0f;
    bool inWord = false;
    // Returning early between words keeps the pending space, so consecutive spaces add up until a
    // word uses them. Trailing spaces add no width.
    const auto endWord = [&] {
        if (!inWord) return;
        lines.AddWord(wordWidth, wordSize, space);
        inWord = false;
        space = wordWidth = wordSize = 0.0f;
    };
    for (const Glyph& g : glyphs) {
        if (g.newline) {
            endWord();
            lines.Break();
            space = 0.0f;
        } else if (g.space) {
            endWord();
            space += g.advance;
        } else {
            inWord = true;
            wordWidth += g.advance;
            wordSize = std::max(wordSize, g.size);
        }
    }
    endWord();
    return lines.Finish();
}

}  // namespace engine
