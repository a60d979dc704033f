#pragma once

#include "app/LaunchOptions.h"

namespace app {

// The executable's whole run: the data folder, the log, the first scene, the frame loop, the quit.
// Returns the process exit code: 0 normal end, 1 unreadable scene or content, 2 bad script.
class GameApp {
public:
    explicit GameApp(LaunchOptions options) : m_options(std::move(options)) {}
    int Run();

private:
    bool PrepareDataFolder();
    bool ChooseHeadless() const;
    int RunFrames(class ScriptPlayer* script);
    void Shutdown();

    LaunchOptions m_options;
};

}  // namespace app
