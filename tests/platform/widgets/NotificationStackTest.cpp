/*
 * Drives a stack of on-screen notices through showing, expiry, overflow and button actions, and
 * checks both the stack's list and the objects under its transform. Notices are timed in real
 * seconds, so the tests step frames with RunFor or world.Step and then look at the result.
 */
#include "platform/widgets/NotificationStack.h"

#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/platform/widgets/WidgetWorld.h"

namespace {

using platform::CancellationToken;
using platform::Notification;
using platform::NotificationAction;
using platform::NotificationStack;
using ::testing::HasSubstr;

class NotificationStackTest : public widgettest::WidgetWorld {
protected:
    // Initialised after the base class constructor has run, so the canvas already exists here.
    NotificationStack& stack = NotificationStack::Create(canvas, "Notices", {0.6f, 0.5f}, {1, 1});
};

TEST_F(NotificationStackTest, NoticeExpiresAfterItsRealTimeLifetimeWhileTheGameIsPaused) {
    world.Step();
    engine::Time::SetTimeScale(0.0f);
    stack.Show("Health restored", "", engine::Color::Green(), nullptr, nullptr, 2.0f);
    // Runs 114 frames, which leaves 0.1 s of the 2 s. The tolerance of 0.02 is slightly more than
    // one frame of 1/60 s, and the next 12 frames pass the end.
    RunFor(1.9f);
    ASSERT_EQ(stack.count(), 1);
    EXPECT_NEAR(stack.at(0)->remaining(), 0.1f, 0.02f);
    RunFor(0.2f);
    EXPECT_EQ(stack.count(), 0);
    // The notice's object must be gone as well, not just its entry in the list.
    EXPECT_EQ(stack.transform().childCount(), 0);
}

TEST_F(NotificationStackTest, NewestNoticeIsOnTopAndTheOldestMakesRoom) {
    // With room for two, showing the third drops "first". Index 0 is the newest, so "third" comes
    // before "second".
    stack.maxNotifications = 2;
    stack.Show("first", "");
    stack.Show("second", "", engine::Color::Red());
    stack.Show("third", "a description");
    world.Step();
    ASSERT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.at(0)->title, "third");
    EXPECT_EQ(stack.at(1)->title, "second");
    EXPECT_EQ(stack.at(1)->background->color, engine::Color::Red());
    EXPECT_EQ(stack.at(0)->background->color, stack.defaultColor);
    EXPECT_EQ(stack.at(0)->descriptionText->text(), "a description");
    const auto* top = stack.at(0)->GetComponent<engine::RectTransform>();
    const auto* below = stack.at(1)->GetComponent<engine::RectTransform>();
    EXPECT_GT(top->ScreenRect().y, below->ScreenRect().y);
    EXPECT_EQ(stack.transform().childCount(), 2);
}

class DismissOnClick final : public NotificationAction {
public:
    // The listener keeps the raw token pointer, so the token must live as long as the button can
    // be pressed. Pressing only sets the flag; the notice goes away on a later frame.
    void Apply(Notification& notification, CancellationToken* token) override {
        applied = &notification;
        notification.button->onClick.AddListener([token] { token->IsCancelled = true; });
    }
    Notification* applied = nullptr;
};

TEST_F(NotificationStackTest, ActionIsAppliedOnShowAndItsCancelledTokenDismissesTheNotice) {
    auto action = std::make_shared<DismissOnClick>();
    // The 60 second lifetime rules out expiry, so only the cancelled token can explain the notice
    // being gone two frames later.
    Notification& notice = stack.Show("Reward", "", {}, action, nullptr, 60.0f);
    EXPECT_EQ(action->applied, &notice);
    EXPECT_TRUE(notice.button->gameObject().activeSelf());
    world.Step();
    notice.button->Press();
    world.Step();
    EXPECT_EQ(stack.count(), 0);
}

class Throws final : public NotificationAction {
public:
    void Apply(Notification&, CancellationToken*) override { throw std::runtime_error("no reward"); }
};

TEST_F(NotificationStackTest, ActionThatThrowsIsLoggedAndTheNoticeStays) {
    // Show has to catch the exception itself, or it would end the test here. ElementsAre also
    // requires that exactly one error was logged.
    stack.Show("Reward", "", {}, std::make_shared<Throws>());
    EXPECT_EQ(stack.count(), 1);
    EXPECT_THAT(world.log().Errors(), ::testing::ElementsAre(HasSubstr("no reward")));
}

TEST_F(NotificationStackTest, NoticeWithoutActionOrIconHidesTheirParts) {
    Notification& notice = stack.Show("Plain", "");
    EXPECT_FALSE(notice.button->gameObject().activeSelf());
    EXPECT_FALSE(notice.iconImage->gameObject().activeSelf());
}

}  // namespace
