/*
 * Sends notices through StatusNotificationsController and looks at the rows that appear under the
 * NotificationStackView. The stack makes its rows from an inactive template with a Title child,
 * and the tests read colour and text back from those rows. Time moves only by stepping the world,
 * at 60 steps a second.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/NotificationStackView.h"
#include "game/ui/StatusNotificationsController.h"
#include "tests/support/TestWorld.h"

namespace {

using game::StatusNotificationsController;

class StatusNotices : public testing::Test {
protected:
    test::TestWorld world;
    game::NotificationStackView* stack = &world.Spawn<game::NotificationStackView>("Notifications");
    StatusNotificationsController* controller = &world.Spawn<StatusNotificationsController>("Status");
    // Not parented to the stack, so the template itself is not among the children that Title()
    // indexes.
    engine::GameObject& row = world.Spawn("Notice");

    StatusNotices() {
        engine::GameObject& title = world.Spawn("Title");
        title.transform().SetParent(&row.transform(), false);
        // The template's title starts white, so any other colour on a shown row was set for that
        // notice.
        title.AddComponent<engine::Text>()->color = engine::Color::White();
        row.SetActive(false);
        stack->notice = &row;
        stack->lifetime = 1.0f;
        controller->StatusNotifications = stack;
    }

    // Rows are indexed in the order they were shown, the oldest first.
    const engine::Text& Title(int index) const {
        return *stack->transform().GetChild(index)->Find("Title")->GetComponent<engine::Text>();
    }
};

TEST_F(StatusNotices, EachKindShowsItsColour) {
    controller->ShowNormal("Saved");
    controller->ShowSuccess("Health restored");
    controller->ShowWarning("Careful");
    controller->ShowCritical("Must be out of combat to use this item");
    ASSERT_EQ(stack->count(), 4);
    EXPECT_EQ(Title(0).color, engine::Color::White());
    EXPECT_EQ(Title(1).color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Title(2).color, (engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
    EXPECT_EQ(Title(3).color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Title(3).DisplayedText(), "Must be out of combat to use this item");
}

TEST_F(StatusNotices, NoticesLeaveAfterTheirLifetimeOfRealTime) {
    // With game time stopped, only real time can end the 1 s lifetime: after 30 steps (0.5 s) the
    // notice is still there, after 70 (about 1.17 s) it is gone.
    engine::Time::SetTimeScale(0.0f);
    controller->ShowSuccess("Health restored");
    world.Steps(30);
    EXPECT_EQ(stack->count(), 1);
    world.Steps(40);
    EXPECT_EQ(stack->count(), 0);
}

TEST_F(StatusNotices, WithoutAWidgetTheNoticeIsReported) {
    controller->StatusNotifications = nullptr;
    controller->ShowCritical("Lost notice");
    // Asserted rather than expected, because the next line indexes the first error.
    ASSERT_EQ(world.log().Errors().size(), 1u);
    EXPECT_NE(world.log().Errors()[0].find("Lost notice"), std::string::npos);
}

}  // namespace
