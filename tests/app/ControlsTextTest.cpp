#include "app/ControlsText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/InputMap.h"

namespace app {
namespace {

using testing::HasSubstr;
using testing::Not;

// The line of the binding named `name`, without its leading blanks and with its gaps closed to one blank.
std::string LineOf(const std::string& text, const std::string& name) {
    const size_t end = text.find("(" + name + ")");
    if (end == std::string::npos) return {};
    const size_t start = text.rfind('\n', end) + 1;
    std::string line;
    for (size_t i = start; i <= end + name.size() + 1; ++i)
        if (text[i] != ' ' || (!line.empty() && line.back() != ' ')) line += text[i];
    return line;
}

TEST(ControlsText, ListsEachBindingWithItsKeysPadButtonsAndSticks) {
    const std::string text = ControlsText(engine::InputMap::Default());
    EXPECT_EQ(LineOf(text, "Fire1"), "reload left ctrl, r, gamepad A (Fire1)");
    EXPECT_EQ(LineOf(text, "Jump"), "aim: the scope on or off space, gamepad Y (Jump)");
    EXPECT_EQ(LineOf(text, "Vertical"),
              "move forward and back down/up, s/w, gamepad left stick down/up (Vertical)");
    EXPECT_EQ(LineOf(text, "Look X"), "look left and right gamepad right stick left/right (Look X)");
    EXPECT_THAT(text, Not(HasSubstr("mouse 0")));    // the mouse's buttons have their own line
    EXPECT_THAT(text, Not(HasSubstr("(Mouse X)")));  // no description: not a control of play
    // The display's actions beyond the four fire buttons are bindings too, not keys read apart.
    EXPECT_EQ(LineOf(text, "Sprint"),
              "sprint while held (when moving) left shift, gamepad left stick (Sprint)");
    EXPECT_EQ(LineOf(text, "Use"),
              "use: the interaction in reach, else loot a body t, gamepad d-pad down (Use)");
}

TEST(ControlsText, NamesAPadButtonOfOneGamepadAndSkipsUndescribedEntries) {
    engine::InputMap map;
    map.buttons = {{"Use", {engine::JoystickButtonKey(2, 9), engine::KeyCode::E}, "use"}, {"Debug", {}, ""}};
    const std::string text = ControlsText(map);
    EXPECT_EQ(LineOf(text, "Use"), "use gamepad left shoulder of gamepad 2, e (Use)");
    EXPECT_THAT(text, Not(HasSubstr("Debug")));
}

}  // namespace
}  // namespace app
