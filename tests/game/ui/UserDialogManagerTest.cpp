/*
 * Drives UserDialogManager's message box with a real ModalWindowView and checks its texts,
 * buttons, answers, time-outs and sounds. MsgBoxShow fills and opens the window; an answer, given
 * through the window's events or its buttons, runs the stored action and closes the box, and a
 * time-out or MsgBoxHide closes it too. Showing a box replaces the one before it, so many tests
 * check that nothing left over from the old box touches the new one. The world runs at 60 steps a
 * second.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/effects/ParticleFXSystem.h"
#include "game/ui/ModalWindowView.h"
#include "game/ui/UserDialogManager.h"
#include "tests/support/TestWorld.h"

namespace {

class MessageBox : public testing::Test {
protected:
    test::TestWorld world;
    game::ModalWindowView* window = nullptr;
    game::UserDialogManager* dialog = nullptr;
    std::vector<std::string> calls;

    MessageBox() {
        engine::GameObject& windowObject = world.Spawn("ModalDialog");
        window = windowObject.AddComponent<game::ModalWindowView>();
        window->titleText = Child(windowObject, "Title").AddComponent<engine::Text>();
        window->descriptionText = Child(windowObject, "Description").AddComponent<engine::Text>();
        window->confirmButton = Child(windowObject, "Confirm").AddComponent<engine::Button>();
        window->cancelButton = Child(windowObject, "Cancel").AddComponent<engine::Button>();
        // The window starts hidden, as in a scene, so MsgBoxShow has to activate it.
        windowObject.SetActive(false);
        dialog = &world.Spawn<game::UserDialogManager>("UserDialogManager");
        dialog->ModalDialog = window;
        world.Step();
    }

    engine::GameObject& Child(engine::GameObject& parent, std::string name) {
        engine::GameObject& child = world.Spawn(std::move(name));
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    // The name is captured by value, since the action runs long after this call has returned.
    // Tests compare the whole list, so an action that runs twice or out of turn shows up.
    std::function<void()> Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};

TEST_F(MessageBox, ShowsTextsButtonsAndOpens) {
    // The order is text, title, then whether there is a cancel button and whether there is a
    // confirm button.
    dialog->MsgBoxShow("Please name your character", "Name is required", false, true);
    EXPECT_TRUE(window->isOn());
    EXPECT_EQ(window->description(), "Please name your character");
    EXPECT_EQ(window->title(), "Name is required");
    // The box is identified by the frame it was shown in.
    EXPECT_EQ(dialog->MsgBoxFrameId, engine::Time::FrameCount());
}

TEST_F(MessageBox, ConfirmRunsOkAndClosesCancelRunsCancelAndCloses) {
    dialog->MsgBoxShow("Delete?", "Delete character", true, true, 0.0f, Record("ok"), Record("cancel"));
    world.Step();
    window->onConfirm().Invoke();
    EXPECT_FALSE(window->isOn());
    // The same window is used again with fresh actions. Had the first box's actions stayed
    // attached, the list below would hold more than one "ok" and one "cancel".
    dialog->MsgBoxShow("Delete?", "Delete character", true, true, 0.0f, Record("ok"), Record("cancel"));
    world.Step();
    window->onCancel().Invoke();
    EXPECT_FALSE(window->isOn());
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(MessageBox, ButtonsAnswerAndHiddenButtonsStayHidden) {
    dialog->MsgBoxShow("<b>Retry?</b>", "Unable to write save data", false, true, 0.0f, Record("ok"));
    EXPECT_EQ(window->titleText->text(), "Unable to write save data");
    // The description keeps its tags as plain characters instead of treating them as markup.
    EXPECT_EQ(window->descriptionText->DisplayedText(), "<b>Retry?</b>");
    EXPECT_FALSE(window->cancelButtonVisible());
    EXPECT_TRUE(window->confirmButtonVisible());
    world.Step();
    // Presses the real button instead of invoking the event: a hidden button refuses the press,
    // and the box stays open for the confirm that follows.
    EXPECT_FALSE(window->cancelButton->Press());
    EXPECT_TRUE(window->confirmButton->Press());
    EXPECT_FALSE(window->isOn());
    EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
}

TEST_F(MessageBox, AnswerWithoutActionStillCloses) {
    dialog->MsgBoxShow("Text");
    world.Step();
    // With no action given, the answer must not fail on the empty function and still has to close
    // the box.
    window->onConfirm().Invoke();
    EXPECT_FALSE(window->isOn());
}

TEST_F(MessageBox, ReplacedBoxTimeOutLeavesTheNewBoxOpen) {
    dialog->MsgBoxShow("First", "", true, true, 2.0f);
    world.Steps(60);  // 1 s
    dialog->MsgBoxShow("Second", "", true, true, 0.0f, Record("second ok"));
    // 60 + 90 steps are 2.5 s after the first box opened, past its 2 s. The second box has a
    // time-out of 0, which means none, so only the old timer could close it here.
    world.Steps(90);  // the first one's time-out passes
    EXPECT_TRUE(window->isOn());
    EXPECT_EQ(window->description(), "Second");
    window->onConfirm().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"second ok"}));
}

TEST_F(MessageBox, BoxesOfOneFrameShareAnIdAndTheSecondWins) {
    dialog->MsgBoxShow("First", "", true, true, 0.0f, Record("first ok"));
    // Both boxes get the same frame id, so the id cannot tell them apart; the later call must
    // replace the first one's actions.
    dialog->MsgBoxShow("Second", "", true, true, 0.0f, Record("second ok"));
    world.Step();
    window->onConfirm().Invoke();
    EXPECT_FALSE(window->isOn());
    EXPECT_EQ(calls, (std::vector<std::string>{"second ok"}));
}

TEST_F(MessageBox, ActionThatOpensAnotherBoxLeavesItOpen) {
    dialog->MsgBoxShow("First", "", true, true, 0.0f, [this] { dialog->MsgBoxShow("Follow-up"); });
    // The step puts the follow-up in a later frame than the first box, so the two have different
    // ids.
    world.Step();
    window->onConfirm().Invoke();
    // The action runs as part of the answer, and the closing that belongs to that answer must not
    // hit the box the action has just opened.
    EXPECT_TRUE(window->isOn());
    EXPECT_EQ(window->description(), "Follow-up");
}

TEST_F(MessageBox, TimeOutRunsOnRealTimeWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    // Without buttons only the time-out can close this box. 0.5 s is 30 steps: it is open after 20
    // and closed after 40, although game time stands still.
    dialog->MsgBoxShow("Paused", "", false, false, 0.5f);
    world.Steps(20);
    EXPECT_TRUE(window->isOn());
    world.Steps(20);
    EXPECT_FALSE(window->isOn());
}

TEST_F(MessageBox, HideClosesWhateverIsOpenAndTheLaterTimeOutDoesNothing) {
    dialog->MsgBoxShow("Timed", "", false, false, 0.5f);
    dialog->MsgBoxHide();
    EXPECT_FALSE(window->isOn());
    // 1 s, well past the 0.5 s time-out of the box already hidden.
    world.Steps(60);
    EXPECT_FALSE(window->isOn());
}

TEST_F(MessageBox, ReopeningAnOpenBoxOpensItAgain) {
    dialog->MsgBoxShow("One");
    world.Step();
    dialog->MsgBoxShow("Two");
    EXPECT_TRUE(window->isOn());
    EXPECT_EQ(window->description(), "Two");
}

TEST_F(MessageBox, WithoutAWindowNothingIsShownAndTheErrorNamesTheBox) {
    dialog->ModalDialog = nullptr;
    EXPECT_FALSE(dialog->CanShow());
    dialog->MsgBoxShow("Text", "Lost box");
    // Asserted, because the next line reads the first error.
    ASSERT_EQ(world.log().Errors().size(), 1u);
    EXPECT_NE(world.log().Errors()[0].find("Lost box"), std::string::npos);
}

class MessageBoxSounds : public MessageBox {
protected:
    engine::AudioSource* source = nullptr;

    MessageBoxSounds() {
        auto& effects = world.Spawn<game::ParticleFXSystem>("ParticleFXSystem");
        source = effects.gameObject().AddComponent<engine::AudioSource>();
        effects.UISource = source;
        effects.Sounds = std::make_shared<game::UISoundsPackConfig>();
        // 4410 samples at 44100 a second make a clip of 0.1 s, or 6 steps, so it is still playing
        // when it is checked after a single step or none.
        effects.Sounds->Dialog = engine::AudioClip::Create("Dialog", 4410, 1, 44100);
        effects.Sounds->ButtonClickAudio = engine::AudioClip::Create("Click", 4410, 1, 44100);
    }
    // Whether a sound started since the last call.
    bool Sounded() {
        const bool playing = source->isPlaying();
        source->Stop();
        return playing;
    }
};

TEST_F(MessageBoxSounds, OpeningAndAnsweringClickAsAsked) {
    // The last two arguments are the sounds for hiding and for opening; here only the opening one
    // is off.
    dialog->MsgBoxShow("Text", "", true, true, 0.0f, {}, {}, true, false);
    EXPECT_FALSE(Sounded());  // popupFX off
    dialog->MsgBoxShow("Text");
    EXPECT_TRUE(Sounded());
    world.Step();
    window->onConfirm().Invoke();
    EXPECT_TRUE(Sounded());  // confirm always clicks
    // The opening sound is off as well, so a sound heard after the cancel could come only from the
    // cancel.
    dialog->MsgBoxShow("Text", "", true, true, 0.0f, {}, {}, false, false);
    world.Step();
    window->onCancel().Invoke();
    EXPECT_FALSE(Sounded());  // hideFX off: a silent cancel
    EXPECT_FALSE(window->isOn());
}

}  // namespace
