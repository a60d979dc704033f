#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdSdkSettings.h"

namespace platform {

// The advertising SDK's start-up and configuration.
class MobileAds {
public:
    // The behaviour of every advertisement from now on (tests, --ads, "ads.json").
    static void Configure(const AdSdkSettings& settings);
    static AdSdkSettings Settings();
    // Marks these devices as test devices (logged; the stand-in serves only test advertisements anyway).
    static void SetRequestConfiguration(const std::vector<std::string>& testDevices);
    // onReady runs on the SDK's thread once the SDK has started.
    static void Initialize(std::function<void()> onReady);
    static bool IsInitialized();
};

}  // namespace platform
