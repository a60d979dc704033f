/*
 * Turns a screen size into a canvas scale, either from a fixed factor or by comparing the screen
 * with a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Keeps zero sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    // For 1600x600 against 800x600 the ratios are 2 and 1: Expand gives 1, Shrink 2, and a match
    // of 0.5 about 1.41.
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blended on a log scale: at 0.5 a screen twice the reference width and half its height gives 1.
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), match));
}

}  // namespace engine
