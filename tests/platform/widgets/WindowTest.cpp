/*
 * Exercises modal windows and three smaller widgets: a description popup, an icon button and a
 * progress bar. The window tests open and close by name or directly, step real time through the
 * fade and read the canvas group's alpha. For the widgets that hold plain text and icon fields,
 * the tests set the fields and call UpdateUI before they check what is displayed.
 */
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "platform/widgets/DescriptionPopup.h"
#include "platform/widgets/ModalWindow.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/TextIconButton.h"
#include "tests/platform/widgets/WidgetWorld.h"

namespace {

using platform::ModalWindow;

class WindowTest : public widgettest::WidgetWorld {
protected:
    // Starts inactive, and "Credits" is the name that the static open and close calls look up.
    ModalWindow& window = ModalWindow::Create(canvas, "Credits");
    float Alpha() const { return window.GetComponent<engine::CanvasGroup>()->alpha; }
};

TEST_F(WindowTest, WindowOpensAndClosesByNameOverRealTime) {
    EXPECT_FALSE(window.gameObject().activeSelf());
    world.Step();
    engine::Time::SetTimeScale(0.0f);
    window.fadeTime = 0.5f;
    ASSERT_TRUE(ModalWindow::OpenWindow("Credits"));
    EXPECT_TRUE(window.isOn);
    EXPECT_TRUE(window.gameObject().activeSelf());
    // Fifteen frames are half of the 0.5 s fade, so alpha is near 0.5; the tolerance allows for
    // about one and a half frames. Eighteen more frames run past the end, where alpha must be
    // exactly 1.
    RunFor(0.25f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    RunFor(0.3f);
    EXPECT_EQ(Alpha(), 1.0f);

    // Closing starts a fade instead of hiding at once: the object stays active until the fade is
    // over, and only then is it switched off.
    ASSERT_TRUE(ModalWindow::CloseWindow("Credits"));
    EXPECT_TRUE(window.gameObject().activeSelf()) << "still fading out";
    RunFor(0.6f);
    EXPECT_FALSE(window.gameObject().activeSelf());
}

TEST_F(WindowTest, UnknownWindowNameIsReported) {
    EXPECT_FALSE(ModalWindow::OpenWindow("Options"));
    // A failed lookup must return false and also log a single error that quotes the name.
    EXPECT_THAT(world.log().Errors(), ::testing::ElementsAre(::testing::HasSubstr("'Options'")));
}

TEST_F(WindowTest, ButtonsRaiseTheWindowsEventsWhoseListenersTheCallerReplaces) {
    int confirms = 0;
    int cancels = 0;
    // Adds 100 so that a listener surviving the removal would be obvious: the count would be 101
    // instead of 1.
    window.onConfirm.AddListener([&] { confirms += 100; });
    window.onConfirm.RemoveAllListeners();
    window.onConfirm.AddListener([&] { ++confirms; });
    window.onCancel.AddListener([&] { ++cancels; });
    window.Open();
    window.confirmButton->Press();
    window.cancelButton->Press();
    window.cancelButton->Press();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 2);
}

TEST_F(WindowTest, TextsAndButtonsShowWhatTheCallerSet) {
    window.title = "Delete character";
    window.description = "Are you sure?";
    // Title and description are plain fields, and this call carries them into the text widgets.
    window.UpdateUI();
    // The first argument is for the confirm button, the second for cancel.
    window.SetButtonsVisible(true, false);
    EXPECT_EQ(window.titleText->text(), "Delete character");
    EXPECT_EQ(window.descriptionText->text(), "Are you sure?");
    EXPECT_TRUE(window.confirmButton->gameObject().activeSelf());
    EXPECT_FALSE(window.cancelButton->gameObject().activeSelf());
}

TEST_F(WindowTest, WindowMarkedClosedOpensAgain) {
    window.fadeTime = 0.5f;
    window.Open();
    RunFor(1.0f);
    // Opening an open window must not restart the fade, which would pull alpha below 1.
    window.Open();
    EXPECT_EQ(Alpha(), 1.0f) << "already open: nothing happens";
    // Clearing the flag by hand leaves a visible window that counts as closed. Close followed by
    // Open must still end with it on and taking input, not stuck halfway through a fade.
    window.isOn = false;
    window.Close();
    window.Open();
    EXPECT_TRUE(window.isOn);
    EXPECT_TRUE(window.GetComponent<engine::CanvasGroup>()->blocksRaycasts);
}

TEST_F(WindowTest, DescriptionPopupShowsItsTextsAndHidesAMissingIcon) {
    platform::DescriptionPopup& popup =
        platform::DescriptionPopup::Create(canvas, "Item", {0, 0}, {0.4f, 0.4f});
    popup.title = "Rifle";
    popup.subtitle = "Weapon";
    popup.description = "Long range";
    popup.UpdateUI();
    EXPECT_EQ(popup.subtitleText->text(), "Weapon");
    // No icon has been set yet, so the image is hidden; once a sprite is assigned, the next
    // UpdateUI shows it.
    EXPECT_FALSE(popup.iconImage->gameObject().activeSelf());
    popup.icon = std::make_shared<engine::Sprite>();
    popup.UpdateUI();
    EXPECT_TRUE(popup.iconImage->gameObject().activeSelf());
    EXPECT_EQ(popup.iconImage->sprite, popup.icon);
}

TEST_F(WindowTest, TextIconButtonShowsItsTextAndIcon) {
    platform::TextIconButton& button =
        platform::TextIconButton::Create(canvas, "Use", {0, 0}, {0.2f, 0.1f}, "Use");
    EXPECT_EQ(button.label->text(), "Use");
    button.text = "Equip";
    button.icon = std::make_shared<engine::Sprite>();
    button.UpdateUI();
    EXPECT_EQ(button.label->text(), "Equip");
    EXPECT_TRUE(button.iconImage->gameObject().activeSelf());
}

TEST_F(WindowTest, ProgressBarFillsToItsClampedPercent) {
    platform::ProgressBar& bar = platform::ProgressBar::Create(canvas, "Craft", {0, 0}, {0.5f, 0.05f});
    // The bar keeps the fraction, 42.4 / 100 = 0.424, while the label shows a whole percent.
    bar.SetPercent(42.4f);
    EXPECT_FLOAT_EQ(bar.fill->fillAmount(), 0.424f);
    EXPECT_EQ(bar.label->text(), "42%");
    // Anything above 100 is stored as 100, so percent() returns the clamped value and not the 250
    // passed in.
    bar.SetPercent(250.0f);
    EXPECT_EQ(bar.percent(), 100.0f);
    bar.Reset();
    EXPECT_EQ(bar.fill->fillAmount(), 0.0f);
    EXPECT_EQ(bar.label->text(), "0%");
}

}  // namespace
