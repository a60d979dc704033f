/*
 * Drives a hold button with scripted mouse input and counts its OnHold events, which come once per
 * frame while it is pressed. By default a press starts the hold and a release ends it; in
 * enter/exit mode hovering does so instead.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "game/ui/ButtonHold.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

// A 100 x 100 hold button at (100, 100) on an 800 x 600 screen that counts its hold events.
class ButtonHoldTest : public engine::UiWorld {
protected:
    ButtonHoldTest() {
        engine::GameObject* canvas = MakeCanvas("Canvas");
        engine::Button* button = MakeButton("Sprint", canvas, {100, 100}, {100, 100});
        hold = button->gameObject().AddComponent<game::ButtonHold>();
        hold->OnHold.AddListener([this] { ++holds; });
        // Parked off the button, so no test starts out hovering.
        script->SetMousePosition({10, 10});
        Step();
    }

    game::ButtonHold* hold = nullptr;
    int holds = 0;
};

TEST_F(ButtonHoldTest, RaisesEveryFrameFromPressUntilReleaseEvenWhenDraggedOff) {
    script->SetMousePosition({150, 150});
    script->PressMouseButton(0);
    Step(3);
    EXPECT_TRUE(hold->isPressed);
    EXPECT_EQ(holds, 3);
    script->SetMousePosition({400, 400});  // off the button, still pressed
    Step(2);
    // Three frames on the button plus two dragged off it.
    EXPECT_EQ(holds, 5);
    script->ReleaseMouseButton(0);
    Step(3);
    EXPECT_FALSE(hold->isPressed);
    EXPECT_EQ(holds, 5);
}

TEST_F(ButtonHoldTest, InEnterExitModeTheHoverHoldsAndLeavingReleases) {
    hold->PointerUpDown = false;
    hold->PointerEnterExit = true;
    script->SetMousePosition({150, 150});
    Step(2);
    EXPECT_EQ(holds, 2);
    script->PressMouseButton(0);
    script->ReleaseMouseButton(0);  // up and down mean nothing in this mode
    Step(2);
    EXPECT_TRUE(hold->isPressed);
    script->SetMousePosition({400, 400});
    Step(2);
    EXPECT_FALSE(hold->isPressed);
    // Two frames of hover before the click and two after it; the click neither adds to the hold
    // nor ends it.
    EXPECT_EQ(holds, 4);
}

TEST_F(ButtonHoldTest, HidingTheButtonWhileHeldReleasesIt) {
    script->SetMousePosition({150, 150});
    script->PressMouseButton(0);
    Step();
    // The mouse stays down throughout, yet showing the button again does not resume the hold, so
    // only the first frame counts.
    hold->gameObject().SetActive(false);
    hold->gameObject().SetActive(true);
    Step(2);
    EXPECT_FALSE(hold->isPressed);
    EXPECT_EQ(holds, 1);
}

}  // namespace
