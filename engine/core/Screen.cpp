/*
 * Keeps the screen settings in one file-local record that the static accessors read and write. The
 * setters only store values and make no call to a window or display here.
 */
#include "engine/core/Screen.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    float dpi = 96.0f;
    int sleepTimeout = Screen::kSystemSetting;
};
ScreenState g_screen;
}  // namespace

int Screen::width() {
    return g_screen.width;
}
int Screen::height() {
    return g_screen.height;
}
bool Screen::fullScreen() {
    return g_screen.fullScreen;
}

// A refused call changes nothing at all: 1920 x 0 with fullScreen true keeps the old width, height
// and full-screen flag.
void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) {
        Log::Error("SetResolution: {} x {} is not a render size; keeping {} x {}", width, height,
                   g_screen.width, g_screen.height);
        return;
    }
    g_screen.width = width;
    g_screen.height = height;
    g_screen.fullScreen = fullScreen;
}

float Screen::dpi() {
    return g_screen.dpi;
}
void Screen::SetDpi(float dpi) {
    g_screen.dpi = dpi;
}
int Screen::sleepTimeout() {
    return g_screen.sleepTimeout;
}
void Screen::SetSleepTimeout(int seconds) {
    g_screen.sleepTimeout = seconds;
}
// Assigning a fresh ScreenState takes the values from its member initialisers, so the defaults are
// written in one place.
void Screen::Reset() {
    g_screen = ScreenState();
}

}  // namespace engine
