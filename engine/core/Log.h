#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log: each line to stderr and, once StartFile has run, to "game.log" in the data folder.
// Safe from any thread. Inside a ScopedLogCapture, lines go to the capture instead of stderr.
class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    static void Write(LogLevel level, std::string message);

    // Opens (appends to) "game.log" in Application::PersistentDataPath(), creating the folder. False, with an
    // error on stderr, when it cannot. Called by app/ at start; tests leave it off.
    static bool StartFile();
    static void StopFile();
    // The open log file's path, or empty.
    static std::string FilePath();
};

}  // namespace engine
