/*
 * Sets the canvas scale factor from the screen's longer side, and does so again only when the
 * screen size changes. Awake finds the scaler, and LateUpdate compares the screen with the size
 * last applied.
 */
#include "game/ui/CanvasScaleResolution.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace game {

void CanvasScaleResolution::Fields(engine::FieldTable<CanvasScaleResolution>& t) {
    t.Add("RefResolution", &CanvasScaleResolution::RefResolution);
}

void CanvasScaleResolution::Awake() {
    scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler)
        engine::Log::Error("CanvasScaleResolution on '{}': no CanvasScaler on the object; nothing is scaled",
                           gameObject().name());
}

void CanvasScaleResolution::LateUpdate() {
    engine::CanvasScaler* canvasScaler = scaler.Get();
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    if (canvasScaler == nullptr || screen == Resolution) return;
    // The negated test also catches NaN. Resolution stays unchanged here, so the width is tested
    // again next frame and scaling begins once it is valid.
    if (!(RefResolution.x > 0.0f)) {
        if (!m_reportedReference)
            engine::Log::Error(
                "CanvasScaleResolution on '{}': RefResolution width {} is not above 0; the "
                "canvas is not scaled",
                gameObject().name(), RefResolution.x);
        m_reportedReference = true;
        return;
    }
    // Taking the longer side makes the factor independent of orientation: 2400 by 1080 and 1080 by
    // 2400 both give 2400 / 1920 = 1.25.
    canvasScaler->scaleFactor = std::max(screen.x, screen.y) / RefResolution.x;
    Resolution = screen;
}

}  // namespace game
