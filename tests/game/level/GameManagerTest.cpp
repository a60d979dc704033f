/*
 * Tests the game manager's start-up, saving, play-time count, analytics properties and review
 * request over a data folder held in memory. Most tests finish StartUp() first, then change the
 * profile, let time pass by stepping frames, and read back the saved text or the counters. Time
 * moves with the frames, 60 to a second, so the waits are exact and cost no real waiting. The
 * review rules run as one test body over a table of cases.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/ads/AdProvider.h"
#include "platform/review/StoreReview.h"
#include "tests/game/level/GameManagerFixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Manager : public test::GameManagerFixture {
protected:
    // Steps frames until `seconds` of real time have passed.
    void Wait(float seconds) { world->Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Changes the profile in memory only. The tests use the name as a mark that tells which save
    // reached the file.
    void Rename(const std::string& name) { manager->ActiveProfile()->Name = name; }
    // Looks for the key and value as raw text, so it depends on the save being written without a
    // space after the colon. The closing quote keeps a longer name from matching.
    bool Saved(const std::string& name) const {
        return SaveText().find("\"Name\":\"" + name + "\"") != std::string::npos;
    }
};

TEST_F(Manager, StartUpRunsOneStepPerFrameAndEndsReady) {
    // The routine runs up to its first wait inside this call, so the event is recorded before a
    // frame has been stepped.
    manager->StartRoutine(manager->MainAsync());
    EXPECT_THAT(platform::Analytics::EventTexts(), ElementsAre("GameManagerMainAsync"));
    int frames = 0;
    // The limit of 20 ends the loop if start-up hangs, and the frame count below then fails.
    while (!game::GameManager::IsReady() && frames < 20) {
        world->Step();
        ++frames;
    }
    EXPECT_EQ(frames, 7);  // nine steps: the first before the first frame, the last in the 7th
    EXPECT_TRUE(manager->LocalPlayerProfile->Settings.Video.BestResolution);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
}

// The first Resume of a second run already reports the end, and the profile pointer is unchanged,
// so nothing was loaded over the live profile.
TEST_F(Manager, StartUpAfterItFinishedEndsAtOnce) {
    ASSERT_TRUE(StartUp());
    const auto profile = manager->LocalPlayerProfile;
    engine::Routine again = manager->MainAsync();
    EXPECT_FALSE(again.Resume());
    EXPECT_EQ(manager->LocalPlayerProfile, profile);
}

TEST_F(Manager, SecondManagerDestroysItselfAndLeavesTheProfile) {
    ASSERT_TRUE(StartUp());
    const auto profile = manager->LocalPlayerProfile;
    // A handle turns false once its object is destroyed, so it can still be tested after the step,
    // where a plain pointer would dangle.
    const engine::Handle<game::GameManager> copy =
        &world->Spawn<game::GameManager>("GameManager (reloaded scene)");
    world->Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(game::GameManager::Instance(), manager);
    EXPECT_EQ(manager->LocalPlayerProfile, profile);
}

TEST_F(Manager, UnforcedSaveWithinOneSecondIsDeferredThenWritten) {
    ASSERT_TRUE(StartUp());
    // Moves more than a second away from any save made during start-up, so the next unforced one
    // is written at once.
    Wait(1.5f);
    Rename("First");
    manager->AutoSave(false);
    EXPECT_TRUE(Saved("First"));
    Rename("Second");
    manager->AutoSave(false);
    EXPECT_TRUE(Saved("First"));
    EXPECT_TRUE(manager->savePending());
    // The second save is held for one second: half a second in, the file still has the first name,
    // and at 1.1 seconds it has the second.
    Wait(0.5f);
    EXPECT_TRUE(Saved("First"));
    Wait(0.6f);
    EXPECT_TRUE(Saved("Second"));
    EXPECT_FALSE(manager->savePending());
}

TEST_F(Manager, WhilePausedOnlyTheFirstUnforcedSaveIsWrittenAtOnce) {
    ASSERT_TRUE(StartUp());
    Wait(1.5f);
    engine::Time::SetTimeScale(0.0f);
    // Runs a frame with the time scale at zero, so game time already stands still when the first
    // save is asked for.
    world->Step();
    Rename("Paused 1");
    manager->AutoSave(false);
    Wait(2.0f);
    Rename("Paused 2");
    manager->AutoSave(false);
    EXPECT_TRUE(Saved("Paused 1"));  // no game time has passed since the last save
    Wait(1.1f);
    EXPECT_TRUE(Saved("Paused 2"));  // the deferred one, on real time
}

TEST_F(Manager, ForcedSaveAlwaysWritesAndQuitWritesThePendingOne) {
    ASSERT_TRUE(StartUp());
    Rename("Forced");
    manager->AutoSave(true);
    EXPECT_TRUE(Saved("Forced"));
    Rename("At quit");
    manager->AutoSave(false);
    EXPECT_TRUE(manager->savePending());
    manager->Quit(false);
    // One frame is far less than the one-second delay, so the pending save can only have been
    // written by Quit.
    world->Step();
    EXPECT_TRUE(Saved("At quit"));
}

TEST_F(Manager, BoundStateIsCopiedInBeforeEverySave) {
    ASSERT_TRUE(StartUp());
    // The listener changes the profile while the save is under way. The new name is in that same
    // save, so listeners run before the text is made.
    manager->ProfileSaving.Subscribe([this] { Rename("Copied in"); });
    manager->AutoSave(true);
    EXPECT_TRUE(Saved("Copied in"));
}

TEST_F(Manager, PlayTimeIsCountedInWholeSecondsOfRealTime) {
    ASSERT_TRUE(StartUp());
    // A reference into the profile, so the later checks see the updated totals without fetching
    // them again.
    const game::AnalyticsGlobalStats& stats = manager->LocalPlayerProfile->GlobalStats;
    manager->UpdateAnalytics();
    EXPECT_EQ(stats.TotalTimePlayed, 0.0f);  // under a second since start-up
    // The count moves only when at least a second has passed since the last one, but it then takes
    // in all the elapsed time, unrounded. Seven start-up frames and this second give about 1.12 s.
    // Half a second later the total stays there, and after 0.6 s more it jumps to about 2.22 s.
    Wait(1.0f);
    manager->UpdateAnalytics();
    const float counted = engine::Time::RealtimeSinceStartup();
    EXPECT_FLOAT_EQ(stats.TotalTimePlayed, counted);
    Wait(0.5f);
    manager->UpdateAnalytics();
    EXPECT_FLOAT_EQ(stats.TotalTimePlayed, counted);
    Wait(0.6f);
    manager->UpdateAnalytics();
    EXPECT_FLOAT_EQ(stats.TotalTimePlayed, engine::Time::RealtimeSinceStartup());
    EXPECT_FLOAT_EQ(manager->ActiveProfile()->PlayerStats.TimePlayed, engine::Time::RealtimeSinceStartup());
}

TEST_F(Manager, UserPropertiesAreSetInOrder) {
    ASSERT_TRUE(StartUp());
    Wait(1.0f);
    // Drops what start-up recorded, so the list below holds the properties of this one call.
    // Events share the same records and are filtered out.
    platform::Analytics::ClearRecords();
    manager->UpdateAnalytics();
    std::vector<std::string> names;
    for (const platform::AnalyticsRecord& record : platform::Analytics::Records()) {
        if (record.userProperty) names.push_back(record.name);
    }
    EXPECT_THAT(names, ElementsAre("Version", "Bundle", "InstallMode", "InstallerName", "Resolution",
                                   "ResolutionScale", "GraphicsType", "DeviceModel", "DeviceName",
                                   "Played_Hrs", "Rewared_Ads", "Creature_Played_hrs"));
}

// One row of the review table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct ReviewCase {
    const char* name;
    float playedMinutes;
    float realSeconds;
    std::int64_t lastRequestAgo;  // ticks before now; 0 = never
    bool chinese;
    bool expected;
};

class ReviewGate : public Manager, public testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewGate, AsksOnlyWhenEveryConditionHolds) {
    const ReviewCase& c = GetParam();
    ASSERT_TRUE(StartUp());
    Wait(c.realSeconds);
    game::AdProvider::ThrustedAds = c.chinese;
    game::AnalyticsGlobalStats& stats = manager->LocalPlayerProfile->GlobalStats;
    stats.TotalTimePlayed = c.playedMinutes * 60.0f;
    const std::int64_t now = engine::Time::LocalDateTicks();
    // A positive age puts the last request in the past and a negative one in the future: -kDay
    // gives now plus one day.
    stats.ReviewRequested = c.lastRequestAgo == 0 ? 0 : now - c.lastRequestAgo;
    platform::StoreReview::ResetCounts();
    // Asked twice on purpose: even where every condition holds, the second call must not launch
    // another review.
    manager->RequestReview();
    manager->RequestReview();
    EXPECT_EQ(platform::StoreReview::LaunchCount(), c.expected ? 1 : 0);
    if (c.expected) {
        EXPECT_EQ(stats.ReviewRequested, now);
    }
    // The fixture's ResetStatics does not cover this flag, so it is put back here for the tests
    // that follow.
    game::AdProvider::ThrustedAds = false;
}

constexpr std::int64_t kDay = 24LL * 3600 * engine::Time::kTicksPerSecond;

// The refused rows each break a single condition and keep the others met, so a failure points at
// one rule. They bracket the limits: 4.9 minutes (294 s) is too little and 5 is enough, 10 seconds
// is too early and 15 is not, two days is too soon and three is not.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ReviewGate,
    testing::Values(ReviewCase{"Asks", 5.0f, 15.0f, 0, false, true},
                    ReviewCase{"TooEarlyInTheRun", 5.0f, 10.0f, 0, false, false},
                    ReviewCase{"TooLittlePlay", 4.9f, 15.0f, 0, false, false},
                    ReviewCase{"AskedTwoDaysAgo", 10.0f, 15.0f, 2 * kDay, false, false},
                    ReviewCase{"AskedThreeDaysAgo", 10.0f, 15.0f, 3 * kDay, false, true},
                    ReviewCase{"RequestedInTheFuture", 10.0f, 15.0f, -kDay, false, false},
                    ReviewCase{"ChineseDevice", 10.0f, 15.0f, 0, true, false}),
    [](const testing::TestParamInfo<ReviewCase>& info) { return std::string(info.param.name); });

TEST_F(Manager, ReviewFromAFileDateNearTheEndOfTimeDoesNotOverflow) {
    ASSERT_TRUE(StartUp());
    Wait(15.0f);
    manager->LocalPlayerProfile->GlobalStats.TotalTimePlayed = 600.0f;
    // Adding an interval to this stamp would overflow a signed integer, which is undefined and
    // could wrap to a date long past. The play time and the wait meet their conditions, so the
    // stamp alone has to cause the refusal.
    manager->LocalPlayerProfile->GlobalStats.ReviewRequested = std::numeric_limits<std::int64_t>::max();
    platform::StoreReview::ResetCounts();
    manager->RequestReview();
    EXPECT_EQ(platform::StoreReview::LaunchCount(), 0);
}

}  // namespace
