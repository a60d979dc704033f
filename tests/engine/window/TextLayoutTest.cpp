#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "engine/window/detail/TextLayout.h"

namespace engine::detail {
namespace {

using ::testing::ElementsAre;

// Every character advances half its size; the ascent is 0.8 of the size, the descent 0.2.
class HalfWidthGlyphs final : public GlyphSource {
public:
    float Advance(char32_t, const FontFaceKey& face) override {
        return static_cast<float>(face.pixelSize) * 0.5f;
    }
    float Ascent(const FontFaceKey& face) override { return static_cast<float>(face.pixelSize) * 0.8f; }
    float Descent(const FontFaceKey& face) override { return static_cast<float>(face.pixelSize) * 0.2f; }
};

// The viewer lays out world text and interface labels with one layout, so both name their anchor alike
// (and a file can include both headers).
static_assert(std::is_same_v<decltype(TextMesh::anchor), decltype(Text::alignment)>);
static_assert(std::is_same_v<decltype(TextBox::alignment), decltype(Text::alignment)>);

class Layout : public ::testing::Test {
protected:
    std::vector<PlacedGlyph> LayOut(const std::string& markup, TextBox box) {
        std::vector<PlacedGlyph> out;
        LayOutText(RichText::Parse(markup, TextStyle{Color::White(), 20.0f, false, false}), box, glyphs, out);
        return out;
    }
    static std::string Letters(const std::vector<PlacedGlyph>& glyphs) {
        std::string text;
        for (const PlacedGlyph& g : glyphs)
            text += static_cast<char>(g.codepoint);
        return text;
    }
    static std::vector<float> Baselines(const std::vector<PlacedGlyph>& glyphs) {
        std::vector<float> ys;
        for (const PlacedGlyph& g : glyphs)
            if (ys.empty() || ys.back() != g.pen.y) ys.push_back(g.pen.y);
        return ys;
    }

    HalfWidthGlyphs glyphs;
};

TEST_F(Layout, WrapsBetweenWordsWithinTheRectWidth) {
    // Each letter is 10 px: "aaa bbb" is 70 px, wider than the 60 px box.
    const auto placed = LayOut("aaa bbb c", {Rect(0, 0, 60, 200), TextAnchor::UpperLeft, true, 1.0f, 1.0f});
    EXPECT_EQ(Letters(placed), "aaabbbc");
    // Line height 1.2 x 20 = 24 px, the baseline 0.8 x 20 + 2 below each line's top.
    EXPECT_THAT(Baselines(placed), ElementsAre(200 - 18, 200 - 18 - 24));
    EXPECT_EQ(placed[3].pen.x, 0.0f);   // "bbb" starts the second line
    EXPECT_EQ(placed[6].pen.x, 40.0f);  // "bbb c"
}

TEST_F(Layout, OverflowKeepsOneLineAndHardBreaksStillBreak) {
    const auto placed = LayOut("aaa bbb\nc", {Rect(0, 0, 30, 200), TextAnchor::UpperLeft, false, 1.0f, 1.0f});
    EXPECT_EQ(Baselines(placed).size(), 2u);
    EXPECT_EQ(placed[5].pen.x, 60.0f);
}

struct AnchorCase {
    TextAnchor anchor;
    float firstX;
    float baseline;
};

class Anchors : public Layout, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, PlaceTheBlockAndEachLineInTheRect) {
    // "ab" is 20 px wide, one 24 px line, in a 100 x 100 box at (10, 10).
    const auto placed = LayOut("ab", {Rect(10, 10, 100, 100), GetParam().anchor, true, 1.0f, 1.0f});
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[0].pen.x, GetParam().firstX);
    EXPECT_FLOAT_EQ(placed[0].pen.y, GetParam().baseline);
}

INSTANTIATE_TEST_SUITE_P(Table, Anchors,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 10, 110 - 18},
                                           AnchorCase{TextAnchor::MiddleCenter, 50, 60 + 12 - 18},
                                           AnchorCase{TextAnchor::LowerRight, 90, 10 + 24 - 18}));

TEST_F(Layout, RichTextSizesAndColoursReachTheGlyphsAndTheCanvasScaleApplies) {
    const auto placed = LayOut("a<size=40><color=#ff0000>b</color></size>",
                               {Rect(0, 0, 500, 500), TextAnchor::UpperLeft, true, 1.0f, 2.0f});
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].face.pixelSize, 40);
    EXPECT_EQ(placed[1].face.pixelSize, 80);
    EXPECT_EQ(placed[1].color, Color::Red());
    EXPECT_EQ(placed[1].pen.x, 20.0f);
    // The line is as tall as its largest letters: 1.2 x 80 = 96 px, the baseline 8 + 0.8 x 80 below its top.
    EXPECT_FLOAT_EQ(placed[0].pen.y, 500 - 8 - 64);
}

TEST_F(Layout, SpritesKeepASquareOfTheirSize) {
    const auto placed =
        LayOut("a<sprite=0>b", {Rect(0, 0, 500, 100), TextAnchor::UpperLeft, true, 1.0f, 1.0f});
    EXPECT_EQ(Letters(placed), "ab");
    EXPECT_EQ(placed[1].pen.x, 30.0f);
}

struct Utf8Case {
    std::string bytes;
    std::u32string codepoints;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesAndReplacesWhatIsMalformed) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().codepoints);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8,
                         ::testing::Values(Utf8Case{"Ab", U"Ab"},
                                           Utf8Case{"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                                           Utf8Case{"\xE2\x82\xAC", U"\u20AC"},
                                           Utf8Case{"\xF0\x9F\x98\x80", U"\U0001F600"},
                                           Utf8Case{"\xC3", U"\uFFFD"},                      // cut short
                                           Utf8Case{"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
                                           Utf8Case{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
                                           Utf8Case{"a\xFFz", U"a\uFFFDz"}));

}  // namespace
}  // namespace engine::detail
