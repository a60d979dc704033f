/*
 * Feeds script text to GameScript::Parse and checks the commands, or the error, that come back. A
 * good text leaves error empty and fills commands in the order of its lines, each command using
 * the fields that suit its kind: frames, seconds, name, x and y, or aim. A bad line gives an error
 * that starts with its line number and leaves no commands, so a script is taken whole or not at
 * all. The bad lines come from a table that runs one test body per row.
 */
#include "app/GameScript.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(GameScript, ReadsEveryCommandWithItsLineNumber) {
    const GameScript script = GameScript::Parse(
        "# start\n"
        "frames 10\n"
        "\n"
        "seconds 1.5\n"
        "click Play\n"
        "click Start Game\n"
        "button Fire1\n"
        "key Escape\n"
        "tap 100 200.5\n"
        "quit\n");
    ASSERT_EQ(script.error, "");
    // An assert rather than an expect, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(script.commands.size(), 8u);
    EXPECT_EQ(script.commands[0].kind, Kind::Frames);
    EXPECT_EQ(script.commands[0].frames, 10);
    EXPECT_EQ(script.commands[0].line, 2);
    EXPECT_EQ(script.commands[1].kind, Kind::Seconds);
    EXPECT_DOUBLE_EQ(script.commands[1].seconds, 1.5);
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[2].name, "Play");
    // The name is the whole rest of the line, so it may hold spaces without quotes.
    EXPECT_EQ(script.commands[3].name, "Start Game");
    EXPECT_EQ(script.commands[4].kind, Kind::Button);
    EXPECT_EQ(script.commands[5].kind, Kind::Key);
    EXPECT_EQ(script.commands[6].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(script.commands[6].y, 200.5f);
    EXPECT_EQ(script.commands[7].kind, Kind::Quit);
}

TEST(GameScript, ReadsHeldKeysAndSticks) {
    const GameScript script =
        GameScript::Parse("hold left shift\nstick right -0.5 1\nrelease joystick button 3\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].kind, Kind::Hold);
    EXPECT_EQ(script.commands[0].name, "left shift");
    EXPECT_EQ(script.commands[1].kind, Kind::Stick);
    // For a stick, name holds the side and x and y hold the two numbers after it.
    EXPECT_EQ(script.commands[1].name, "right");
    EXPECT_FLOAT_EQ(script.commands[1].x, -0.5f);
    EXPECT_FLOAT_EQ(script.commands[1].y, 1.0f);
    EXPECT_EQ(script.commands[2].kind, Kind::Release);
    EXPECT_EQ(script.commands[2].name, "joystick button 3");
}

TEST(GameScript, ReadsAimSwitchesAndScreenshotFiles) {
    const GameScript script = GameScript::Parse("aim on\nscreenshot out/camp 1.png\naim fire\naim off\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].kind, Kind::Aim);
    // The aim modes are numbers: off is 0, on is 1 and fire is 2.
    EXPECT_EQ(script.commands[0].aim, 1);
    EXPECT_EQ(script.commands[1].kind, Kind::Screenshot);
    EXPECT_EQ(script.commands[1].name, "out/camp 1.png");
    EXPECT_EQ(script.commands[2].aim, 2);
    EXPECT_EQ(script.commands[3].aim, 0);
    EXPECT_TRUE(script.TakesScreenshots());
    EXPECT_FALSE(GameScript::Parse("aim on\nframes 3\n").TakesScreenshots());
}

struct BadLine {
    const char* text;
    const char* error;
    // GoogleTest finds this by argument-dependent lookup and prints the script line in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const BadLine& c, std::ostream* out) { *out << c.text; }
};

class GameScriptBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(GameScriptBadLine, StopsWithTheLineNumberAndNoCommands) {
    const GameScript script = GameScript::Parse(std::string("frames 1\n") + GetParam().text + "\nquit\n");
    EXPECT_EQ(script.error, GetParam().error);
    EXPECT_TRUE(script.commands.empty());
}

// Errors quote what follows the command word, so a bare "aim" ends in ''. The nan rows matter
// because nan compares false with every bound: a test such as "below 0" alone would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Table, GameScriptBadLine,
    testing::Values(
        BadLine{"jump 3", "line 2: unknown command 'jump'"},
        BadLine{"frames -1", "line 2: 'frames' needs a whole number, 0 or more, not '-1'"},
        BadLine{"frames ten", "line 2: 'frames' needs a whole number, 0 or more, not 'ten'"},
        BadLine{"seconds nan", "line 2: 'seconds' needs a number of seconds, 0 or more, not 'nan'"},
        BadLine{"click", "line 2: 'click' needs a name"},
        BadLine{"tap 1", "line 2: 'tap' needs two numbers X Y, not '1'"},
        BadLine{"tap 1 2 3", "line 2: 'tap' needs two numbers X Y, not '1 2 3'"},
        BadLine{"quit now", "line 2: 'quit' takes nothing after it"},
        BadLine{"hold", "line 2: 'hold' needs a name"},
        BadLine{"aim", "line 2: 'aim' needs on, fire or off, not ''"},
        BadLine{"aim at them", "line 2: 'aim' needs on, fire or off, not 'at them'"},
        BadLine{"screenshot", "line 2: 'screenshot' needs a file name"},
        BadLine{"stick up 0 1",
                "line 2: 'stick' needs left or right and two numbers X Y from -1 to 1, not 'up 0 1'"},
        BadLine{"stick left 0 2",
                "line 2: 'stick' needs left or right and two numbers X Y from -1 to 1, not 'left 0 2'"},
        BadLine{"stick right nan 0",
                "line 2: 'stick' needs left or right and two numbers X Y from "
                "-1 to 1, not 'right nan 0'"}));

}  // namespace
}  // namespace app
