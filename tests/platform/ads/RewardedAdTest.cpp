/*
 * Runs rewarded ads against configurable SDK settings and compares the callbacks that arrive, in
 * order, with the expected ones. Wire() makes each handler append to m_calls from the SDK thread,
 * and Calls() waits for that thread before copying the list. The settings are shared through
 * MobileAds, so SetUp and TearDown set them afresh around every test, and a test changes them
 * before it loads an ad.
 */
#include "platform/ads/RewardedAd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/ads/AdCallbackThread.h"
#include "platform/ads/MobileAds.h"

namespace platform {
namespace {

using testing::ElementsAre;

// Handlers note what arrived and on which thread, as the game's handlers would post it.
class RewardedAdTest : public testing::Test {
protected:
    void SetUp() override {
        AdSdkSettings settings;
        // No delay, so that waiting for the callback thread costs next to nothing.
        settings.delaySeconds = 0;
        MobileAds::Configure(settings);
    }
    void TearDown() override { MobileAds::Configure(AdSdkSettings{}); }

    void Configure(AdSdkSettings::Fill fill, AdSdkSettings::ShowOutcome show) {
        // Starts from the current settings to keep the delay chosen in SetUp.
        AdSdkSettings s = MobileAds::Settings();
        s.fill = fill;
        s.show = show;
        MobileAds::Configure(s);
    }
    // The handlers capture the fixture, so the ad must not outlive it; the tests keep their ads
    // local. Call this before LoadAd, or an early callback finds no handler.
    void Wire(RewardedAd& ad) {
        ad.OnAdLoaded = [this] { Note("loaded"); };
        ad.OnAdFailedToLoad = [this](const AdError& e) { Note("failed to load: " + e.message); };
        ad.OnAdFailedToShow = [this](const AdError& e) { Note("failed to show: " + e.message); };
        ad.OnAdOpening = [this] { Note("opening"); };
        ad.OnAdClosed = [this] { Note("closed"); };
        ad.OnUserEarnedReward = [this](const AdReward&) { Note("earned"); };
    }
    void Note(const std::string& what) {
        std::lock_guard lock(m_mutex);
        // Checked for every callback, so each test that wires an ad also covers the thread rule.
        EXPECT_NE(std::this_thread::get_id(), m_mainThread) << what << " arrived on the main thread";
        m_calls.push_back(what);
    }
    std::vector<std::string> Calls() {
        // Wait before taking the lock. A callback blocked in Note() on a mutex held here would
        // never let the thread become idle.
        AdCallbackThread::WaitIdle();
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

    std::mutex m_mutex;
    std::vector<std::string> m_calls;
    // Taken while the fixture is constructed, which happens on the thread that runs the test.
    std::thread::id m_mainThread = std::this_thread::get_id();
};

struct Outcome {
    AdSdkSettings::Fill fill;
    AdSdkSettings::ShowOutcome show;
    // The whole expected sequence; a missing, extra or reordered callback fails the case.
    std::vector<std::string> calls;
};

class RewardedAdOutcome : public RewardedAdTest, public testing::WithParamInterface<Outcome> {};

TEST_P(RewardedAdOutcome, ReachesItsCallbacksOnTheSdkThread) {
    Configure(GetParam().fill, GetParam().show);
    RewardedAd ad("unit");
    Wire(ad);
    ad.LoadAd({});
    // The load must have finished, or Show() could find the ad not ready in the rows that expect
    // it to open.
    AdCallbackThread::WaitIdle();
    ad.Show();
    EXPECT_EQ(Calls(), GetParam().calls);
}

using Fill = AdSdkSettings::Fill;
using Show = AdSdkSettings::ShowOutcome;
// Closing without a reward still reports closed, while a failed show reports neither opening nor
// closed. With no fill, showing anyway gives a second failure.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardedAdOutcome,
    testing::Values(
        Outcome{Fill::Always, Show::Reward, {"loaded", "opening", "earned", "closed"}},
        Outcome{Fill::Always, Show::NoReward, {"loaded", "opening", "closed"}},
        Outcome{Fill::Always, Show::Fail, {"loaded", "failed to show: Show failed"}},
        Outcome{Fill::Never, Show::Reward, {"failed to load: No fill", "failed to show: Ad not ready"}}));

TEST_F(RewardedAdTest, ShowThrowsWhenTheSdkIsSetToThrow) {
    Configure(Fill::Always, Show::Throw);
    RewardedAd ad("unit");
    Wire(ad);
    ad.LoadAd({});
    AdCallbackThread::WaitIdle();
    EXPECT_THROW(ad.Show(), AdShowException);
    // The exception takes the place of the failed-to-show callback, so nothing follows the load.
    EXPECT_THAT(Calls(), ElementsAre("loaded"));
}

TEST_F(RewardedAdTest, ALoadedAdvertisementExpires) {
    AdSdkSettings s = MobileAds::Settings();
    // With a lifetime of zero seconds the ad has expired as soon as it is loaded.
    s.expirySeconds = 0;
    MobileAds::Configure(s);
    RewardedAd ad("unit");
    ad.LoadAd({});
    AdCallbackThread::WaitIdle();
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(RewardedAdTest, NoHandlerRunsAfterTheAdvertisementIsDestroyed) {
    AdSdkSettings s = MobileAds::Settings();
    // Long enough for the ad to leave its scope while the load is still pending.
    s.delaySeconds = 0.05;
    MobileAds::Configure(s);
    {
        RewardedAd ad("unit");
        Wire(ad);
        ad.LoadAd({});
    }
    // Calls() first waits for the pending work, so an empty list means the callback was dropped
    // and not merely late.
    EXPECT_TRUE(Calls().empty());
}

TEST(AdSdkSettings, ReadsTheCommandLineAndNamesABadItem) {
    AdSdkSettings s;
    std::string error;
    ASSERT_TRUE(AdSdkSettings::FromCommandLine("fill=never,show=throw,delay=2", s, error)) << error;
    EXPECT_EQ(s.fill, Fill::Never);
    EXPECT_EQ(s.show, Show::Throw);
    EXPECT_EQ(s.delaySeconds, 2);
    // The value is a number but out of range, and the error has to quote the whole item.
    EXPECT_FALSE(AdSdkSettings::FromCommandLine("delay=-1", s, error));
    EXPECT_THAT(error, testing::HasSubstr("delay=-1"));
}

TEST(AdSdkSettings, ReadsJsonKeepingDefaultsAndRefusingBadValues) {
    AdSdkSettings s;
    std::string error;
    ASSERT_TRUE(AdSdkSettings::FromJsonText(R"({"show":"fail","testDevices":["a"]})", s, error)) << error;
    EXPECT_EQ(s.show, Show::Fail);
    // The text does not mention fill, so the default stays.
    EXPECT_EQ(s.fill, Fill::Always);
    EXPECT_EQ(s.testDevices, std::vector<std::string>{"a"});
    EXPECT_FALSE(AdSdkSettings::FromJsonText(R"({"fill":"sometimes"})", s, error));
    EXPECT_THAT(error, testing::HasSubstr("fill"));
    // Malformed JSON is refused through the return value and not by an exception.
    EXPECT_FALSE(AdSdkSettings::FromJsonText("[1,", s, error));
}

}  // namespace
}  // namespace platform
