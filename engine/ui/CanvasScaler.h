#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets how many screen pixels one canvas unit covers, on the root canvas's object.
class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                     // ConstantPixelSize; values <= 0 read as 1
    Vector2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize: the layout's design size
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 scales with the width, 1 with the height, between them on a log scale.
    float matchWidthOrHeight = 0.0f;

    // Pixels per canvas unit for a screen of `screen` pixels; always > 0.
    float ScaleFactorFor(Vector2 screen) const;
};

}  // namespace engine
