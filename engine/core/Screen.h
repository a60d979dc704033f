#pragma once

namespace engine {

// The render surface. Sizes in pixels; screen points are pixels from the bottom left.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    // Sets the render size (never the desktop's display mode); sizes below 1 are refused with an error.
    static void SetResolution(int width, int height, bool fullScreen);
    // Dots per inch; 96 by default.
    static float dpi();
    static void SetDpi(float dpi);
    // Seconds of no input before the display may sleep; -1 = never (kNeverSleep), -2 = system setting.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
    // Back to 1280 x 720 windowed, 96 dpi, system setting (Runtime::Reset).
    static void Reset();
};

}  // namespace engine
