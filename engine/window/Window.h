#pragma once

#include <memory>
#include <string>

namespace engine {

class WindowInputSource;

struct WindowSettings {
    std::string title = "survival";
    int width = 1280;  // pixels, windowed
    int height = 720;
    bool fullScreen = false;  // the desktop's size; the display mode is never changed
    // Drawn without a display (SDL's offscreen driver): nothing is shown and no input comes in.
    bool offscreen = false;
};

// The SDL2 window with its OpenGL 3.3 core context, current on the main thread for the window's life. It
// keeps Screen (the render size) and the window in step: at opening Screen takes the window's drawable size;
// a Screen::SetResolution later resizes a windowed window or switches full screen (desktop-sized); a
// windowed resize by the player becomes the new render size; in full screen the render size stays the
// game's and is scaled to the desktop.
class Window {
public:
    // nullptr, logged with SDL's reason, when no window or context can be had.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes every waiting event: the close button quits through Application::Quit, resizes are noted, and
    // each event goes to `input` when given. Call once a frame, before the frame.
    void PumpEvents(WindowInputSource* input);
    // Brings the window in step with Screen (size, full screen) and applies the screen's sleep timeout and
    // QualitySettings' vertical sync. Call after PumpEvents, before the frame.
    void SyncWithScreen();
    // Shows the frame drawn into the window's framebuffer.
    void Swap();

    // Pixels of the window's framebuffer.
    int drawableWidth() const;
    int drawableHeight() const;
    bool isFullScreen() const;
    bool offscreen() const { return m_offscreen; }
    // Whether the swap waits for the display (vertical sync accepted by the driver).
    bool swapWaits() const { return m_swapWaits; }

private:
    Window(void* window, void* context, bool offscreen);
    void ApplyVSync(int count);
    void ApplySleepTimeout(int seconds);

    void* m_window;   // SDL_Window*
    void* m_context;  // SDL_GLContext
    bool m_offscreen;
    bool m_resized = false;
    int m_appliedWidth = 0, m_appliedHeight = 0;
    bool m_appliedFullScreen = false;
    int m_appliedVSync = -1;
    int m_appliedSleep = 0;
    bool m_sleepApplied = false;
    bool m_swapWaits = false;
};

}  // namespace engine
