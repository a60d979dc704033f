#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// The aim sway after a shot: sine, cosine and noise offsets of the aim target that fade out over
// AimSwipeFade seconds and shrink for targets closer than AimSwipeDistance.
struct AimSwipeConfig {
    bool AimSwipe = false;  // sway on
    float AimSwipeDistance = 1.5f;
    float AimSwipeTimeX = 0.0f;  // angular frequencies of the horizontal and vertical sway
    float AimSwipeTimeY = 0.0f;
    float AimSwipeAmmountX = 0.0f;  // sine and cosine amplitudes
    float AimSwipeAmmountY = 0.0f;
    float AimSwipeNoiseAmmountX = 0.0f;
    float AimSwipeNoiseAmmountY = 0.0f;
    float AimSwipeFade = 0.5f;  // seconds

    // How far the sway has faded, 0..1, `secondsSinceShot` after a shot; a fade of 0 or less is over at
    // once.
    float FadeAt(float secondsSinceShot) const;
    // The share of the sway kept for a target `distance` away, 0..1; 1 when AimSwipeDistance is 0 or less.
    float DistanceFactor(float distance) const;

    static void Fields(engine::RecordFields<AimSwipeConfig>& f) {
        f.Add("AimSwipe", &AimSwipeConfig::AimSwipe);
        f.Add("AimSwipeDistance", &AimSwipeConfig::AimSwipeDistance);
        f.Add("AimSwipeTimeX", &AimSwipeConfig::AimSwipeTimeX);
        f.Add("AimSwipeTimeY", &AimSwipeConfig::AimSwipeTimeY);
        f.Add("AimSwipeAmmountX", &AimSwipeConfig::AimSwipeAmmountX);
        f.Add("AimSwipeAmmountY", &AimSwipeConfig::AimSwipeAmmountY);
        f.Add("AimSwipeNoiseAmmountX", &AimSwipeConfig::AimSwipeNoiseAmmountX);
        f.Add("AimSwipeNoiseAmmountY", &AimSwipeConfig::AimSwipeNoiseAmmountY);
        f.Add("AimSwipeFade", &AimSwipeConfig::AimSwipeFade);
    }
};

}  // namespace game
