/*
 * Loading and showing an advertisement are simulated by choosing an outcome from the current
 * settings and queueing the matching handlers through Later. The loaded flag and its time stamp
 * live in a block owned jointly by the object and its queued callbacks, and the mutex in that
 * block keeps destruction and handlers apart. A load serves one show.
 */
#include "platform/ads/RewardedAd.h"

#include <chrono>
#include <mutex>

#include "engine/core/Log.h"
#include "platform/ads/AdCallbackThread.h"
#include "platform/ads/MobileAds.h"

namespace platform {

using Clock = std::chrono::steady_clock;

// What the SDK's thread shares with the object: it outlives the object while callbacks are pending.
struct RewardedAd::Shared {
    std::recursive_mutex mutex;   // a handler may call back into the object
    RewardedAd* owner = nullptr;  // null once the object is destroyed
    bool loaded = false;
    Clock::time_point loadedAt;
};

RewardedAd::RewardedAd(std::string unitId)
    : m_unitId(std::move(unitId)), m_shared(std::make_shared<Shared>()) {
    m_shared->owner = this;
}

RewardedAd::~RewardedAd() {
    // Waits for a handler running on the callback thread to finish; callbacks still queued then
    // find no owner and do nothing.
    std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
}

void RewardedAd::Later(std::function<void(RewardedAd&)> call) {
    AdCallbackThread::Schedule(MobileAds::Settings().delaySeconds,
                               [shared = m_shared, call = std::move(call)] {
                                   // Held for the call, so the object cannot be destroyed halfway through its
                                   // own handler.
                                   std::lock_guard lock(shared->mutex);
                                   if (shared->owner) call(*shared->owner);
                               });
}

void RewardedAd::LoadAd(const AdRequest&) {
    {
        std::lock_guard lock(m_shared->mutex);
        // Cleared at once, so an earlier advertisement stops counting as loaded while the new
        // request is pending.
        m_shared->loaded = false;
    }
    if (MobileAds::Settings().fill == AdSdkSettings::Fill::Never) {
        Later([](RewardedAd& ad) {
            if (ad.OnAdFailedToLoad) ad.OnAdFailedToLoad(AdError{3, "No fill"});
        });
        return;
    }
    Later([](RewardedAd& ad) {
        // No lock is taken here because Later already holds it around the call.
        ad.m_shared->loaded = true;
        ad.m_shared->loadedAt = Clock::now();
        if (ad.OnAdLoaded) ad.OnAdLoaded();
    });
}

bool RewardedAd::IsLoaded() const {
    std::lock_guard lock(m_shared->mutex);
    const std::chrono::duration<double> age = Clock::now() - m_shared->loadedAt;
    // With an expiry of 3600 s, an age of 3599 s still counts as loaded and 3600 s does not.
    return m_shared->loaded && age.count() < MobileAds::Settings().expirySeconds;
}

void RewardedAd::Show() {
    const AdSdkSettings settings = MobileAds::Settings();
    // Thrown before any state changes: the advertisement stays loaded and no handler is queued.
    if (settings.show == AdSdkSettings::ShowOutcome::Throw)
        throw AdShowException("advertising: show failed in the SDK (unit '" + m_unitId + "')");
    // Read before the flag is cleared below, because the outcome depends on the earlier state.
    const bool loaded = IsLoaded();
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->loaded = false;
    }
    if (!loaded || settings.show == AdSdkSettings::ShowOutcome::Fail) {
        Later([loaded](RewardedAd& ad) {
            if (ad.OnAdFailedToShow)
                ad.OnAdFailedToShow(AdError{loaded ? 1 : 2, loaded ? "Show failed" : "Ad not ready"});
        });
        return;
    }
    const bool reward = settings.show == AdSdkSettings::ShowOutcome::Reward;
    // The handlers run back to back in one queued call, so no other callback comes between
    // opening, reward and closing. Without a reward only that step is skipped.
    Later([reward](RewardedAd& ad) {
        if (ad.OnAdOpening) ad.OnAdOpening();
        if (reward && ad.OnUserEarnedReward) ad.OnUserEarnedReward(AdReward{});
        if (ad.OnAdClosed) ad.OnAdClosed();
    });
}

}  // namespace platform
