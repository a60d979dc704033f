#pragma once

#include <string>

namespace engine {

// The running game as a whole: where its files live, its version, quitting.
class Application {
public:
    // The data folder, with a trailing '/': the folder set by SetPersistentDataPath (app/'s --data-dir) if
    // any, else $XDG_DATA_HOME/survival/, else ~/.local/share/survival/. Not created here.
    static std::string PersistentDataPath();
    // An empty path returns to the default rule.
    static void SetPersistentDataPath(std::string path);

    // Ends the current frame, then runs every OnApplicationQuit with all objects alive, then disables and
    // destroys everything (see Runtime). Safe from any thread and from a signal handler.
    static void Quit();
    // True from Quit() on.
    static bool isQuitting();

    // Frames per second the app paces to; -1 = as fast as it can (or the display's rate with vsync).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // "0.1.0": the CMake project version.
    static const std::string& version();
    // "survival".
    static const std::string& productName();
    // English name of the language from LANG ("English", "French", "German", ...; "English" when LANG is
    // unset or unknown).
    static std::string SystemLanguage();
    // Overrides LANG (settings, tests); empty returns to LANG.
    static void SetSystemLanguage(std::string language);
    static bool isMobilePlatform() { return false; }
    // "LinuxPlayer".
    static const std::string& platform();
};

}  // namespace engine
