/*
 * Checks the mapping between key names, as written in an input map, and KeyCode values, in both
 * directions. It also covers the composite keys that carry a mouse button number, or a gamepad
 * number and a button number, inside one KeyCode.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct NameCase {
    const char* name;
    KeyCode key;
    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }
};

class KeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, NameReadsAsItsKeyAndBack) {
    const NameCase& c = GetParam();
    EXPECT_EQ(KeyCodeFromName(c.name), c.key);
    EXPECT_EQ(KeyCodeName(c.key), c.name);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyNames,
                         ::testing::Values(NameCase{"a", KeyCode::A}, NameCase{"7", KeyCode::Alpha7},
                                           NameCase{"left shift", KeyCode::LeftShift},
                                           NameCase{"space", KeyCode::Space},
                                           NameCase{"[3]", KeyCode::Keypad3}, NameCase{"f12", KeyCode::F12},
                                           NameCase{"mouse 1", MouseButtonKey(1)},
                                           NameCase{"joystick button 19", JoystickButtonKey(0, 19)},
                                           NameCase{"joystick 4 button 0", JoystickButtonKey(4, 0)}));

// Button 19 and pad 4 are the last ones accepted, so 20 and 5 are refused. Pad 0, meaning any pad,
// is written without a number, which makes "joystick 0 button 1" invalid. Missing numbers and
// trailing text such as "1x" fail the whole name.
TEST(KeyNames, UnknownOrOutOfRangeNamesReadAsNoKey) {
    for (const char* name : {"", "shift", "mouse 7", "mouse", "joystick button 20", "joystick 5 button 1",
                             "joystick 0 button 1", "joystick 1 button", "mouse 1x"})
        EXPECT_EQ(KeyCodeFromName(name), std::nullopt) << name;
}

TEST(KeyNames, NamesAreCaseInsensitive) {
    EXPECT_EQ(KeyCodeFromName("Left Shift"), KeyCode::LeftShift);
}

TEST(KeyCodes, GamepadKeysNameTheirPadAndButton) {
    const auto ref = JoystickButtonOf(JoystickButtonKey(2, 17));
    ASSERT_TRUE(ref.has_value());
    EXPECT_EQ(ref->gamepad, 2);
    EXPECT_EQ(ref->button, 17);
    // A key that is no mouse button gives -1, since 0 is a real button.
    EXPECT_EQ(MouseButtonOf(JoystickButtonKey(2, 17)), -1);
    EXPECT_FALSE(JoystickButtonOf(KeyCode::A).has_value());
}

}  // namespace
}  // namespace engine
