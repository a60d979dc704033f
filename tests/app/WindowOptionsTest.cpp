/*
 * Checks how ParseCommandLine reads the options for the window, the screenshot and the statistics,
 * what they are when absent, and which error a bad value gives.
 */
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

namespace app {
namespace {

TEST(WindowOptions, ReadsTheWindowOptions) {
    const ParsedCommandLine parsed =
        ParseCommandLine({"--window", "800x600", "--fullscreen", "--screenshot", "menu.png", "--stats"});
    ASSERT_EQ(parsed.error, "");
    // One argument, "800x600", fills both size fields.
    EXPECT_EQ(parsed.options.windowWidth, 800);
    EXPECT_EQ(parsed.options.windowHeight, 600);
    EXPECT_TRUE(parsed.options.fullscreen);
    EXPECT_EQ(parsed.options.screenshotPath, "menu.png");
    EXPECT_TRUE(parsed.options.stats);
}

TEST(WindowOptions, DefaultToAWindowedHdWindowWithoutScreenshotOrStats) {
    const LaunchOptions o = ParseCommandLine({}).options;
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);
    EXPECT_FALSE(o.fullscreen);
    // An empty path stands for no screenshot, which is why an explicit empty one is refused
    // further down.
    EXPECT_EQ(o.screenshotPath, "");
    EXPECT_FALSE(o.stats);
}

class BadWindowSize : public testing::TestWithParam<const char*> {};

TEST_P(BadWindowSize, IsRefusedNamingTheText) {
    EXPECT_EQ(
        ParseCommandLine({"--window", GetParam()}).error,
        std::string("--window needs WIDTHxHEIGHT in pixels, 1 to 16384 each, not '") + GetParam() + "'");
}

// The rows cover a missing height, a zero, a negative, a width above 16384, text without digits,
// trailing text after a valid size, and an empty value.
INSTANTIATE_TEST_SUITE_P(Table, BadWindowSize,
                         testing::Values("1280", "0x720", "1280x-1", "20000x100", "axb", "1280x720x3", ""));

TEST(WindowOptions, ScreenshotNeedsAFile) {
    // An empty value and a missing value are told apart by their messages.
    EXPECT_EQ(ParseCommandLine({"--screenshot", ""}).error, "--screenshot needs a file");
    EXPECT_EQ(ParseCommandLine({"--screenshot"}).error, "--screenshot needs a value");
}

}  // namespace
}  // namespace app
