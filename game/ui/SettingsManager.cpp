/*
 * Turns a profile's saved settings into a screen resolution and mixer levels. ApplySettings
 * handles video first and audio second, so a missing mixer costs just the volumes.
 * NativeResolution outlives the call and is the base of each later size calculation.
 */
#include "game/ui/SettingsManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {
namespace {

// The first-run choice aims for a render width of at least this many pixels at the smallest scale.
constexpr int kTargetWidth = 1280;

// The smallest Resolution (tenths) at which the native width still renders at least kTargetWidth wide.
int FirstRunResolution(int nativeWidth) {
    // Compares in tenths to avoid division: for a width of 1920, 6 gives 11520, short of 12800,
    // while 7 gives 13440 and is enough. A screen too narrow at every smaller scale gets
    // kMaxResolution.
    for (int tenths = SettingsVideo::kMinResolution; tenths < SettingsVideo::kMaxResolution; ++tenths) {
        if (static_cast<long long>(nativeWidth) * tenths >= static_cast<long long>(kTargetWidth) * 10)
            return tenths;
    }
    return SettingsVideo::kMaxResolution;
}

}  // namespace

// Natural logarithm: 1 gives 0 and 0.5 gives about -13.9.
float SettingsManager::SettingsHelper::GetNormalizedVolume(float v) {
    return 20.0f * std::log(v);
}

void SettingsManager::ApplySettings(BaseProfile& profile) {
    // Captured once, before any resize. Reading the screen again on later calls would compound the
    // scale: 1920 at 7 tenths gives 1344, then 940.
    if (!NativeResolution) NativeResolution.emplace(engine::Screen::width(), engine::Screen::height());
    const auto [nativeWidth, nativeHeight] = *NativeResolution;

    SettingsVideo& video = profile.Settings.Video;
    // Chosen only while BestResolution is unset and Resolution is still at its maximum, so a lower
    // saved value is kept. The flag set below stops a later return to the maximum from being
    // overridden.
    if (!video.BestResolution && video.Resolution == SettingsVideo::kMaxResolution)
        video.Resolution = FirstRunResolution(nativeWidth);
    video.BestResolution = true;

    // In integers: a float scale truncates 1920 × 0.7 to 1343.
    int width = nativeWidth;
    int height = nativeHeight;
    if (video.Resolution != SettingsVideo::kMaxResolution) {
        // Multiplying before dividing keeps the precision: 1920 * 7 / 10 is 1344. The wide type
        // keeps the product from overflowing.
        width = static_cast<int>(static_cast<long long>(nativeWidth) * video.Resolution / 10);
        height = static_cast<int>(static_cast<long long>(nativeHeight) * video.Resolution / 10);
    }
    if (engine::Screen::width() != width && engine::Screen::height() != height)
        engine::Screen::SetResolution(width, height, true);

    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects == nullptr || effects->mixer == nullptr) {
        engine::Log::Warning("SettingsManager: no effects system with a mixer; the volumes are not applied");
        return;
    }
    const SettingsAudio& audio = profile.Settings.Audio;
    engine::AudioMixer& mixer = *effects->mixer;
    mixer.SetFloat("Master", SettingsHelper::GetNormalizedVolume(audio.Master));
    mixer.SetFloat("UI", SettingsHelper::GetNormalizedVolume(audio.UI));
    mixer.SetFloat("FX", SettingsHelper::GetNormalizedVolume(audio.FX));
    mixer.SetFloat("Ambient", SettingsHelper::GetNormalizedVolume(audio.Ambient));
    mixer.SetFloat("Music", SettingsHelper::GetNormalizedVolume(audio.Music));
}

}  // namespace game
