/*
 * Runs parsed scripts through ScriptPlayer with a fake set of actions and checks which action
 * happened before which frame. RunFrames stands in for the game loop: it calls BeforeFrame, where
 * the player carries out the actions that are due, then AfterFrame with the frame's length, then
 * advances the recorder's frame number. Each log entry starts with that number, so the expected
 * lists check order and timing together. A failed action ends the run with an error that carries
 * its script line.
 */
#include "app/ScriptPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace app {
namespace {

using testing::ElementsAre;

// Records each action with the frame it happened before.
class RecordingActions : public ScriptActions {
public:
    // The name "Missing" makes the click fail, as "nokey" and "nowhere" do for keys and
    // screenshots below.
    bool Click(const std::string& name) override { return Note("click " + name, name != "Missing"); }
    bool PressButton(const std::string& name) override { return Note("button " + name, true); }
    bool PressKey(const std::string& name) override { return Note("key " + name, true); }
    bool HoldKey(const std::string& name, bool down) override {
        return Note((down ? "hold " : "release ") + name, name != "nokey");
    }
    void MoveStick(bool right, float x, float y) override {
        // Scaling by ten keeps one decimal in whole-number text: 0.5 is logged as 5 and -1 as -10.
        Note(std::string(right ? "right" : "left") + " stick " + std::to_string(int(x * 10)) + " " +
                 std::to_string(int(y * 10)),
             true);
    }
    bool Tap(float x, float y) override {
        return Note("tap " + std::to_string(int(x)) + " " + std::to_string(int(y)), true);
    }
    void Aim(int mode) override { Note("aim " + std::to_string(mode), true); }
    void BeforeEachFrame() override { ++framesSeen; }
    bool Screenshot(const std::string& path) override {
        return Note("screenshot " + path, path != "nowhere");
    }
    void Quit() override { Note("quit", true); }

    // Logs before handing back the result, so a failed action appears in the log too.
    bool Note(const std::string& what, bool ok) {
        log.push_back(std::to_string(frame) + ": " + what);
        return ok;
    }
    std::vector<std::string> log;
    // Advanced by RunFrames, not by the player.
    int frame = 0;
    int framesSeen = 0;  // BeforeEachFrame calls
};

std::string RunFrames(ScriptPlayer& player, RecordingActions& actions, int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        // An error returns before AfterFrame and before the frame number rises, so the failed
        // frame is not counted as run.
        if (std::string error = player.BeforeFrame(); !error.empty()) return error;
        player.AfterFrame(dt);
        ++actions.frame;
    }
    return {};
}

TEST(ScriptPlayer, CarriesOutActionsBeforeTheFramesThatFollowThem) {
    RecordingActions actions;
    // "frames 2" covers frames 0 and 1, so the button comes before frame 2. At 0.02 s a frame,
    // "seconds 0.05" needs three frames, 2 to 4, because two give only 0.04 s; the tap then comes
    // before frame 5. The loop runs on to eight frames to show that nothing is logged after quit.
    ScriptPlayer player(
        GameScript::Parse("click Play\nframes 2\nbutton Fire1\nkey Escape\nseconds 0.05\ntap 3 4\nquit\n"),
        actions);
    EXPECT_EQ(RunFrames(player, actions, 8, 0.02), "");
    EXPECT_THAT(actions.log,
                ElementsAre("0: click Play", "2: button Fire1", "2: key Escape", "5: tap 3 4", "5: quit"));
    EXPECT_TRUE(player.Finished());
}

TEST(ScriptPlayer, HoldsKeysAndSticksAcrossTheFramesBetween) {
    RecordingActions actions;
    // The key and the stick are each set once and not sent again during the three frames; the
    // release comes before frame 3.
    ScriptPlayer player(GameScript::Parse("hold w\nstick left 0.5 -1\nframes 3\nrelease w\nrelease nokey\n"),
                        actions);
    EXPECT_EQ(RunFrames(player, actions, 5, 0.02), "line 5: no key named 'nokey'");
    EXPECT_THAT(actions.log,
                ElementsAre("0: hold w", "0: left stick 5 -10", "3: release w", "3: release nokey"));
}

TEST(ScriptPlayer, StopsWithTheLineNumberOfAFailedAction) {
    RecordingActions actions;
    ScriptPlayer player(GameScript::Parse("frames 1\n\nclick Missing\nquit\n"), actions);
    EXPECT_EQ(RunFrames(player, actions, 3, 0.02), "line 3: no active, interactable button named 'Missing'");
    EXPECT_THAT(actions.log, ElementsAre("1: click Missing"));
}

TEST(ScriptPlayer, AimsAndTakesScreenshotsInLineAndSteersBeforeEveryFrame) {
    RecordingActions actions;
    ScriptPlayer player(GameScript::Parse("aim fire\nframes 2\nscreenshot a.png\naim off\nframes 1\n"
                                          "screenshot nowhere\n"),
                        actions);
    EXPECT_EQ(RunFrames(player, actions, 4, 0.02), "line 6: no screenshot written to 'nowhere'");
    EXPECT_THAT(actions.log,
                ElementsAre("0: aim 2", "2: screenshot a.png", "2: aim 0", "3: screenshot nowhere"));
    EXPECT_EQ(actions.framesSeen, 3) << "once before each frame that ran; none after the failed line";
}

TEST(ScriptPlayer, IsFinishedOnlyAfterTheLastFramesHaveRun) {
    RecordingActions actions;
    // After two of the three frames the script has no commands left to start but is still waiting,
    // so it must not count as finished yet.
    ScriptPlayer player(GameScript::Parse("frames 3\n"), actions);
    RunFrames(player, actions, 2, 0.02);
    EXPECT_FALSE(player.Finished());
    RunFrames(player, actions, 1, 0.02);
    EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace app
