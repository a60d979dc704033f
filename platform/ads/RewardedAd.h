#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

struct AdRequest {};

struct AdReward {
    std::string type = "reward";
    double amount = 1;
};

struct AdError {
    int code = 0;
    std::string message;
};

// Thrown by RewardedAd::Show when the SDK's show fails outright (the settings' show=throw).
class AdShowException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One rewarded advertisement of the SDK stand-in. Its callbacks arrive on the SDK's thread
// (AdCallbackThread), never on the main thread: handlers must post to the main-thread queue. Set the
// handlers before LoadAd. Once the object is destroyed no handler of it runs again.
class RewardedAd {
public:
    explicit RewardedAd(std::string unitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    const std::string& unitId() const { return m_unitId; }
    void LoadAd(const AdRequest& request);
    // Loaded and not yet expired.
    bool IsLoaded() const;
    // Opens the advertisement; the outcome comes through the handlers. Throws AdShowException when the
    // settings ask for it.
    void Show();

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void(const AdReward&)> OnUserEarnedReward;

private:
    struct Shared;
    void Later(std::function<void(RewardedAd&)> call);

    std::string m_unitId;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace platform
