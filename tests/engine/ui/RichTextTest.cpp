/*
 * Checks the rich text markup from parsing to display. Parse turns a string into runs that each
 * carry a style, and PlainText joins the runs into what a reader sees. Escape protects data that
 * is put into markup. The later tests go through a Text component in a UiWorld, where the same
 * markup can be set escaped, be switched off, or be sized to fit its box.
 */
#include "engine/ui/RichText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiWorld.h"

namespace engine {
namespace {

struct ShownCase {
    const char* markup;
    const char* shown;
    friend void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.markup; }
};

class RichTextShown : public ::testing::TestWithParam<ShownCase> {};

// A tag that is understood vanishes from the result, while one that is not stays visible character
// for character.
TEST_P(RichTextShown, ReaderSeesTheTextWithoutWellFormedTags) {
    EXPECT_EQ(RichText::PlainText(RichText::Parse(GetParam().markup, TextStyle{})), GetParam().shown);
}

// Tags may stay open to the end of the text, as in the 12 / 30 case. A space after the equals sign
// is accepted, but one after the opening bracket makes the tag plain text, and its closing tag
// then has nothing to close. Of the entities here, &lt; and &amp; are decoded and &gt; is left
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextShown,
    ::testing::Values(ShownCase{"<color=#80FF00>+3</color> Axe", "+3 Axe"},
                      ShownCase{"12 / <size=75%><voffset=0.25em>30", "12 / 30"},
                      ShownCase{"<b><i>x</i></b>", "x"}, ShownCase{"<sprite index= 0> 250", "[sprite 0] 250"},
                      ShownCase{"<sprite name=\"coin\">", "[sprite coin]"},
                      ShownCase{"a < b > c", "a < b > c"},                // not a tag
                      ShownCase{"</b>free", "</b>free"},                  // closes nothing
                      ShownCase{"<blink>x</blink>", "<blink>x</blink>"},  // unknown
                      ShownCase{"<color=#12>x", "<color=#12>x"},          // malformed value
                      ShownCase{"<size=-5>x", "x"},                       // relative size
                      ShownCase{"<size=0>x", "<size=0>x"},                // no text of size 0
                      ShownCase{" < color =#80FF00>Owned</color>", " < color =#80FF00>Owned</color>"},
                      ShownCase{"&lt;b&gt; &amp; &", "<b&gt; & &"}));

TEST(RichText, TagsSetTheStyleOfTheirRunsAndNest) {
    const TextStyle base{Color::White(), 20.0f, false, false};
    // Gives the runs a, b, c and d. The percentage applies to the size in force, so c is 50% of 20
    // = 10, and closing a tag brings back the style from before it.
    const auto runs = RichText::Parse("a<color=red><b>b</b><size=50%>c</size></color>d", base);
    // Asserted rather than expected, because the lines below index into the runs.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].style, base);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(runs[1].style.color, Color::Red());
    EXPECT_EQ(runs[2].style.size, 10.0f);
    EXPECT_FALSE(runs[2].style.bold);
    EXPECT_EQ(runs[3].style, base);
}

TEST(RichText, VOffsetInEmIsRelativeToTheCurrentSize) {
    // 0.5 em of the size 40 set just before is 20; the tag order matters.
    const auto runs = RichText::Parse("<size=40><voffset=0.5em>x", TextStyle{});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].voffset, 20.0f);
}

TEST(RichText, EscapedDataShowsAsTypedAndLeavesTheMarkupAroundItIntact) {
    // Holds a closing tag, an opening tag and an entity. The ampersand needs escaping as well, or
    // the trailing &lt; would be shown as a bracket.
    const std::string name = "</color><size=900>Axe&lt;";
    const auto runs =
        RichText::Parse("<color=#80FF00>+1</color> " + RichText::Escape(name) + " <b>new</b>", TextStyle{});
    EXPECT_EQ(RichText::PlainText(runs), "+1 </color><size=900>Axe&lt; new");
    // A size tag that got through would show up here as a run of size 900.
    for (const TextRun& run : runs)
        EXPECT_EQ(run.style.size, TextStyle{}.size) << run.text;
    // The coloured +1, the plain text with the name in it, and the bold word.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].style.color, Color(0x80 / 255.0f, 1.0f, 0.0f));
    EXPECT_EQ(runs[1].style.color, Color::White());
    EXPECT_TRUE(runs[2].style.bold);
}

using TextComponent = UiWorld;

// A label starts at size 14, so one run of that size shows that the size tag in the data had no
// effect.
TEST_F(TextComponent, TextFromDataSetEscapedIsShownAsText) {
    Text* label = MakeLabel(MakeCanvas("Hud"), "");
    label->SetTextEscaped("<size=900>Bob</b>");
    EXPECT_EQ(label->DisplayedText(), "<size=900>Bob</b>");
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].style.size, 14.0f);
}

TEST_F(TextComponent, RichTextOffShowsMarkupAsItStands) {
    Text* label = MakeLabel(MakeCanvas("Hud"), "<b>x</b> &lt;");
    // Cleared after the text was set, so the displayed text has to follow the flag's current
    // value. Entities stay undecoded too.
    label->richText = false;
    EXPECT_EQ(label->DisplayedText(), "<b>x</b> &lt;");
}

TEST_F(TextComponent, BestFitPicksTheLargestSizeThatFits) {
    GameObject* canvas = MakeCanvas("Hud");
    Text* label = MakeRect("Box", canvas, {0, 0}, {100, 30})->AddComponent<Text>();
    label->SetText("abcdefghij");  // 10 characters of half their size: 5 x size wide, 1.2 x size high
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 4;
    label->resizeTextMaxSize = 40;
    // The width decides: 5 * 20 = 100 just fits and 5 * 21 = 105 does not, while the height would
    // allow 30 / 1.2 = 25.
    EXPECT_EQ(label->FontSizeInUse(), 20);
    label->resizeTextMaxSize = 12;
    // Size 20 would still fit, but the maximum caps it.
    EXPECT_EQ(label->FontSizeInUse(), 12);
}

}  // namespace
}  // namespace engine
