#pragma once

#include <memory>
#include <string>

#include "app/LaunchOptions.h"

namespace engine {
class Viewer;
class Window;
class WindowInputSource;
}  // namespace engine

namespace app {

// The game's window and what it draws with: the engine window, the viewer, and (unless a script drives the
// input) the window's SDL input as the engine's input source. Offscreen it draws without a display and takes
// no input, for screenshots of headless runs.
class GameWindow {
public:
    // nullptr, logged, when no window or OpenGL context can be had. `readsBack`: screenshots will be taken.
    static std::unique_ptr<GameWindow> Open(const LaunchOptions& options, bool offscreen, bool readsBack);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Before each frame: the window's events, then the window in step with Screen.
    void BeforeFrame();
    // After each frame: the frame shown (offscreen: kept for the screenshot).
    void AfterFrame();
    bool offscreen() const;
    bool swapWaits() const;
    // The last frame as a PNG; false, logged, when it cannot be written.
    bool WriteScreenshot(const std::string& path) const;

private:
    GameWindow(std::unique_ptr<engine::Window> window, std::unique_ptr<engine::Viewer> viewer);

    std::unique_ptr<engine::Window> m_window;
    std::unique_ptr<engine::Viewer> m_viewer;
    engine::WindowInputSource* m_input = nullptr;  // owned by engine::Input; nullptr when not installed
};

}  // namespace app
