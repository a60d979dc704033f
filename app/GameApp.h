#pragma once

#include <memory>

#include "app/LaunchOptions.h"

namespace app {

// The executable's whole run: the data folder, the log, the window (or none), the first scene, the frame
// loop, the quit. Returns the process exit code: 0 normal end, 1 unreadable scene or content or a screenshot
// that could not be written, 2 bad script, 3 the player's progress is not safe on disk (the save at quit
// failed, or an unreadable save could not be kept aside).
class GameApp {
public:
    explicit GameApp(LaunchOptions options) : m_options(std::move(options)) {}
    int Run();

private:
    bool PrepareDataFolder();
    int FirstSceneIndex() const;
    // The window when one is wanted and can be had; offscreen for a headless screenshot (`shots`: the script
    // takes some; or --screenshot); else nullptr.
    std::unique_ptr<class GameWindow> OpenWindow(bool shots) const;
    int RunFrames(class ScriptPlayer* script, GameWindow* window);
    bool FinishRun(GameWindow* window);
    void Shutdown();

    LaunchOptions m_options;
};

}  // namespace app
