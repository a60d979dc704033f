/*
 * The SDK's process-wide settings and started flag are kept here. Settings are copied in and out
 * under a mutex, so a caller works on a snapshot that later changes do not touch. Start-up is
 * queued on the callback thread after the configured delay.
 */
#include "platform/ads/MobileAds.h"

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "platform/ads/AdCallbackThread.h"

namespace platform {
namespace {

std::mutex g_mutex;
AdSdkSettings g_settings;
std::atomic<bool> g_initialized = false;

}  // namespace

void MobileAds::Configure(const AdSdkSettings& settings) {
    std::lock_guard lock(g_mutex);
    g_settings = settings;
}

AdSdkSettings MobileAds::Settings() {
    std::lock_guard lock(g_mutex);
    return g_settings;
}

void MobileAds::SetRequestConfiguration(const std::vector<std::string>& testDevices) {
    engine::Log::Info("advertising: {} test device(s) configured", testDevices.size());
}

void MobileAds::Initialize(std::function<void()> onReady) {
    AdCallbackThread::Schedule(Settings().delaySeconds, [onReady = std::move(onReady)] {
        // Set before onReady runs, so the handler already sees the SDK as initialised.
        g_initialized = true;
        engine::Log::Info("advertising: SDK initialised");
        if (onReady) onReady();
    });
}

bool MobileAds::IsInitialized() {
    return g_initialized;
}

}  // namespace platform
