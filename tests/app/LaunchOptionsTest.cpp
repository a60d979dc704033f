/*
 * Passes argument lists to ParseCommandLine and checks the options or the error text it returns.
 * Good arguments leave error empty and set the matching fields, absent ones leave the defaults,
 * and each row of the bad table expects one exact message.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LaunchOptions, ReadsEveryOption) {
    // The "-7" after --seed begins with a dash but is read as the value, not as another option.
    const ParsedCommandLine parsed =
        ParseCommandLine({"--headless", "--frames", "600", "--data-dir", "/tmp/d", "--seed", "-7", "--script",
                          "s.txt", "--dump-ui", "--scene", "Scenes/TestLevel"});
    ASSERT_EQ(parsed.error, "");
    const LaunchOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_TRUE(o.dumpUi);
    EXPECT_EQ(o.scene, "Scenes/TestLevel");
    EXPECT_FALSE(o.help);
}

TEST(LaunchOptions, KeepsDefaultsWhenAbsent) {
    const ParsedCommandLine parsed = ParseCommandLine({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.headless);
    // frames and seed are optionals, so an absent option can be told from an explicit 0.
    EXPECT_FALSE(parsed.options.frames.has_value());
    EXPECT_FALSE(parsed.options.seed.has_value());
}

struct BadArgs {
    std::vector<std::string> args;
    const char* error;
    // Shows an empty argument as '', which would otherwise vanish from the printed test parameter.
    friend void PrintTo(const BadArgs& c, std::ostream* out) {
        for (std::size_t i = 0; i < c.args.size(); ++i)
            *out << (i > 0 ? " " : "") << (c.args[i].empty() ? "''" : c.args[i]);
    }
};

class LaunchOptionsBad : public testing::TestWithParam<BadArgs> {};

TEST_P(LaunchOptionsBad, NamesWhatIsWrong) {
    EXPECT_EQ(ParseCommandLine(GetParam().args).error, GetParam().error);
}

// A missing value and an empty one get different messages: "--frames" at the end of the list needs
// a value, while "--data-dir" with "" has one that names no folder. The seed 99999999999 is a
// whole number but lies above the 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Table, LaunchOptionsBad,
    testing::Values(
        BadArgs{{"--frames"}, "--frames needs a value"},
        BadArgs{{"--frames", "-3"}, "--frames needs a whole number of frames, 0 or more, not '-3'"},
        BadArgs{{"--seed", "99999999999"}, "--seed needs a 32-bit whole number, not '99999999999'"},
        BadArgs{{"--data-dir", ""}, "--data-dir needs a folder"},
        BadArgs{{"--scene", ""}, "--scene needs a scene path, such as Scenes/TestLevel"},
        BadArgs{{"--fly"}, "unknown option '--fly'"}));

}  // namespace
}  // namespace app
