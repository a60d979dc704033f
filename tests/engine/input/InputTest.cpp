/*
 * Drives the static Input class through a scripted device and checks what game code would read in
 * each frame. A test changes the script, calls Frame() so that Input::Update takes the change in,
 * and only then queries Input; a query made before Frame() would still see the previous frame.
 * Edges, typed text and mouse movement belong to a single update, so many tests step one extra
 * frame to see them vanish. Input is shared by the whole process, which is why the fixture resets
 * it on both sides of each test.
 */
#include "engine/input/Input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Input with a scripted source, stepped frame by frame by hand.
class InputFixture : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, since the move leaves the unique_ptr empty. Input
    // owns the source from then on and script only borrows it.
    InputFixture() {
        Input::Reset();
        auto source = std::make_unique<ScriptedInputSource>();
        script = source.get();
        Input::SetSource(std::move(source));
    }
    ~InputFixture() override { Input::Reset(); }

    // The step matters for axes driven by keys, which move by a rate times dt; tests that check
    // such values pass it explicitly.
    void Frame(float dt = 0.1f) { Input::Update(dt); }

    ScriptedInputSource* script = nullptr;
};

// The label is used both to print the case and as the test name suffix, so it must be unique in
// the table and hold only characters GoogleTest allows in a name.
struct ButtonSource {
    const char* what;
    KeyCode key;
    friend void PrintTo(const ButtonSource& c, std::ostream* out) { *out << c.what; }
};

class VirtualButtonEdges : public InputFixture, public ::testing::WithParamInterface<ButtonSource> {};

// Walks one press through four frames: pressed, still held, released, idle. The edge queries are
// true only in the first and third, while GetButton follows the held state.
TEST_P(VirtualButtonEdges, DownAndUpHoldForExactlyOneFrame) {
    script->PressKey(GetParam().key);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    script->ReleaseKey(GetParam().key);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    Frame();
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

// The same button 3 on pad 1 and on pad 2 has to drive "Jump", so the binding may not depend on
// which pad is used.
INSTANTIATE_TEST_SUITE_P(KeyAndGamepad, VirtualButtonEdges,
                         ::testing::Values(ButtonSource{"Key", KeyCode::Space},
                                           ButtonSource{"Gamepad1", JoystickButtonKey(1, 3)},
                                           ButtonSource{"Gamepad2", JoystickButtonKey(2, 3)}),
                         [](const auto& info) { return std::string(info.param.what); });

// A virtual button is held while at least one of its keys is, and its edges come from that
// combined state. Adding the pad or letting go of the key therefore changes nothing as long as the
// other source still holds it.
TEST_F(InputFixture, SecondSourceOfAHeldButtonDoesNotPressItAgain) {
    script->PressKey(KeyCode::Space);
    Frame();
    script->PressGamepadButton(1, 3);
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    script->ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
}

// A tap is queued in one call, yet it must show as held for a full frame and release on the next;
// otherwise a press shorter than a frame would be missed.
TEST_F(InputFixture, TapIsDownOneFrameAndUpTheNext) {
    script->TapKey(KeyCode::LeftShift);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey("left shift"));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
}

TEST_F(InputFixture, GamepadButtonKeysTellPadsApart) {
    script->PressGamepadButton(2, 15);
    Frame();
    // Pad 0 stands for any pad: a press on pad 2 sets both the pad 0 key and the pad 2 key, but
    // not the one of pad 1.
    EXPECT_TRUE(Input::GetKeyDown(JoystickButtonKey(0, 15)));
    EXPECT_TRUE(Input::GetKeyDown(JoystickButtonKey(2, 15)));
    EXPECT_FALSE(Input::GetKey(JoystickButtonKey(1, 15)));
}

TEST_F(InputFixture, MouseButtonsCountAsVirtualButtonKeys) {
    script->PressMouseButton(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire2"));
}

// The key axis moves at 3 per second. 0.1 s gives 0.3, another 0.5 s would give 1.8 and is clamped
// to 1. Letting go brings it back towards 0 at the same rate, so 0.05 s turns -0.3 into -0.15. The
// raw axis skips all this and is 1 or 0 at once.
TEST_F(InputFixture, KeyAxisMovesBySensitivityReversesFromZeroAndFallsByGravity) {
    script->PressKey(KeyCode::D);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    script->ReleaseKey(KeyCode::D);
    script->PressKey(KeyCode::LeftArrow);
    Frame(0.1f);
    // Without the snap the axis would only have come down from 1 to 0.7.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.3f);  // snap: from 0, not from 1
    script->ReleaseKey(KeyCode::LeftArrow);
    Frame(0.05f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.15f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

struct StickCase {
    float deflection;
    float value;
    friend void PrintTo(const StickCase& c, std::ostream* out) {
        *out << "deflection " << c.deflection << " reads " << c.value;
    }
};

class StickDeadZone : public InputFixture, public ::testing::WithParamInterface<StickCase> {};

// With a dead zone of 0.19 the remaining travel is stretched over the full range: (0.595 - 0.19) /
// (1 - 0.19) = 0.5. A deflection of exactly 0.19 still reads 0, and the sign is kept. The raw axis
// applies the dead zone too.
TEST_P(StickDeadZone, DeflectionBelowTheDeadZoneReadsZeroAndTheRestIsRescaled) {
    script->SetGamepadAxis(1, GamepadAxis::LeftY, GetParam().deflection);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), GetParam().value, 1e-5f);
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), GetParam().value, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, StickDeadZone,
                         ::testing::Values(StickCase{0.1f, 0.0f}, StickCase{0.595f, 0.5f},
                                           StickCase{-1.0f, -1.0f}, StickCase{0.19f, 0.0f}));

// After 0.1 s the key alone would give 0.3. The stick's -1 has the larger magnitude and replaces
// it; the two are not added.
TEST_F(InputFixture, StrongerSourceWinsBetweenKeysAndStick) {
    script->SetGamepadAxis(1, GamepadAxis::LeftX, -1.0f);
    script->PressKey(KeyCode::D);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputFixture, MouseAxesAreDeltaTimesScale) {
    script->SetMousePosition({100.0f, 100.0f});
    // Sets the position that the next delta is measured from.
    Frame();
    script->SetMousePosition({130.0f, 90.0f});
    script->Scroll({0.0f, 2.0f});
    Frame();
    // The scale is 0.1: the pointer moved by (30, -10) and the wheel by 2. With no further
    // movement the next frame reads 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::mousePosition(), Vector2(130.0f, 90.0f));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputFixture, TouchPhasesFollowTheFinger) {
    script->BeginTouch(7, {10.0f, 20.0f});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    script->MoveTouch(7, {15.0f, 20.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5.0f, 0.0f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    script->EndTouch(7);
    Frame();
    // A lifted finger is still listed for one frame, so that its Ended phase can be seen, and is
    // gone in the next. The ASSERT guards the GetTouch(0) below it.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A touch reports one phase per frame, so the lift waits for a second frame. Reporting Ended at
// once would hide the move to (90, 10) from code that handles only Moved.
TEST_F(InputFixture, FingerThatMovesAndLiftsBetweenFramesEndsWhereItLifted) {
    script->BeginTouch(1, {10.0f, 10.0f});
    Frame();
    script->MoveTouch(1, {90.0f, 10.0f});
    script->EndTouch(1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(90.0f, 10.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(90.0f, 10.0f));
}

TEST_F(InputFixture, TapIsATouchThatBeginsAndEndsOnTheNextFrame) {
    script->Tap({50.0f, 60.0f});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50.0f, 60.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// "Fire4" is asked for twice through two different queries but yields a single error, so game code
// polling a misspelt name each frame does not flood the log.
TEST_F(InputFixture, UnknownNamesReadAsReleasedAndAreLoggedOnce) {
    ScopedLogCapture log;
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire4"));
    EXPECT_FALSE(Input::GetButtonDown("Fire4"));
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_FALSE(Input::GetKey("hyper"));
    EXPECT_THAT(log.Errors(),
                ElementsAre(HasSubstr("'Fire4'"), HasSubstr("'Sideways'"), HasSubstr("'hyper'")));
}

// TapButton looks the name up in the map passed to it and taps the key bound first, here Return,
// so the press travels the same way as a real one. An unknown name presses nothing, returns false
// and logs an error.
TEST_F(InputFixture, ScriptedVirtualButtonPressesItsFirstKeyForOneFrame) {
    EXPECT_TRUE(script->TapButton("Submit", Input::map()));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    ScopedLogCapture log;
    EXPECT_FALSE(script->TapButton("Dance", Input::map()));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("'Dance'")));
}

TEST_F(InputFixture, TypedTextLastsOneFrame) {
    script->TypeText("ab");
    Frame();
    EXPECT_EQ(Input::inputString(), "ab");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
}  // namespace engine
