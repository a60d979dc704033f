/*
 * Swaps the canvas scaler's reference resolution between two sizes as the screen turns. Start
 * takes both sizes from the scaler, and Update writes one of them back whenever the screen size
 * differs from the last frame's.
 */
#include "game/ui/CanvasAutoRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace game {

void CanvasAutoRotate::Fields(engine::FieldTable<CanvasAutoRotate>& t) {
    t.Add("CanvasScaler", &CanvasAutoRotate::CanvasScaler);
    t.Add("AutoMatch", &CanvasAutoRotate::AutoMatch);
    t.Add("PortraitDownscale", &CanvasAutoRotate::PortraitDownscale);
}

void CanvasAutoRotate::Start() {
    if (!CanvasScaler) CanvasScaler = GetComponentInParent<engine::CanvasScaler>(true);
    const engine::CanvasScaler* scaler = CanvasScaler.Get();
    if (scaler == nullptr) {
        engine::Log::Error(
            "CanvasAutoRotate on '{}': no CanvasScaler on it or its parents; the canvas does not "
            "turn",
            gameObject().name());
        return;
    }
    // This must be read before Update first overwrites the scaler's value. An authored 1080 by
    // 1920 gives a landscape size of 1920 by 1080.
    SizePortrait = scaler->referenceResolution;
    SizeLandscape = {SizePortrait.y, SizePortrait.x};
}

void CanvasAutoRotate::Update() {
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    engine::CanvasScaler* scaler = CanvasScaler.Get();
    if (scaler != nullptr && !(screen == ScreenSize)) {
        // A square screen counts as landscape.
        if (screen.x < screen.y) {
            scaler->referenceResolution = SizePortrait;
            // PortraitDownscale matters only without AutoMatch: 0.5 turns 1080 by 1920 into 540 by
            // 960, while 0 or less leaves the full portrait size.
            if (AutoMatch)
                scaler->matchWidthOrHeight = 0.0f;
            else if (PortraitDownscale > 0.0f)
                scaler->referenceResolution = SizePortrait * PortraitDownscale;
        } else {
            scaler->referenceResolution = SizeLandscape;
            if (AutoMatch) scaler->matchWidthOrHeight = 1.0f;
        }
    }
    ScreenSize = screen;
}

}  // namespace game
