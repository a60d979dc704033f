#pragma once

#include <string>
#include <vector>

namespace app {

// One line of a --script file.
struct ScriptCommand {
    enum class Kind { Frames, Seconds, Click, Button, Key, Hold, Release, Stick, Tap, Aim, Screenshot, Quit };
    Kind kind = Kind::Frames;
    int line = 0;          // 1-based line in the file
    long long frames = 0;  // Frames
    double seconds = 0;    // Seconds: simulated seconds to run
    std::string name;      // Click, Button, Key, Hold, Release; Stick: "left" or "right"; Screenshot: file
    float x = 0, y = 0;    // Tap: pixels from the bottom left; Stick: deflection, each -1..1 (y up)
    int aim = 0;           // Aim: 0 off, 1 turn, 2 turn and fire
};

// A parsed script. Blank lines and lines starting with '#' are skipped.
struct GameScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the text could not be read; commands is then empty

    static GameScript Parse(const std::string& text);
    // A `screenshot` line is among the commands.
    bool TakesScreenshots() const;
};

}  // namespace app
