#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for. Every field keeps its default when its option is absent.
struct LaunchOptions {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::string dataDir;              // empty: the default data folder
    std::optional<int> seed;          // the engine random's seed
    std::string scriptPath;           // empty: no script
    bool dumpUi = false;
    bool help = false;
    int windowWidth = 1280;  // pixels
    int windowHeight = 720;
    bool fullscreen = false;
    std::string screenshotPath;  // empty: no screenshot
    bool stats = false;          // report the median frame time at exit
    std::string scene;  // content path of the first scene ("Scenes/TestLevel"); empty: the first of the build
};

struct ParsedCommandLine {
    LaunchOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
