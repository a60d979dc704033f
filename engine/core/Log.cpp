/*
 * Sends each log line to the current capture or to stderr, and also to the log file while one is
 * open. One mutex guards the capture pointer, the stream and its path, so lines from several
 * threads do not mix and a sink can change between two writes.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/detail/LogSink.h"

namespace engine {

namespace {
std::mutex g_mutex;
ScopedLogCapture* g_capture = nullptr;
std::ofstream g_file;
std::string g_filePath;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "?";
}
}  // namespace

namespace detail {
ScopedLogCapture* SwapLogCapture(ScopedLogCapture* capture) {
    std::lock_guard lock(g_mutex);
    ScopedLogCapture* previous = g_capture;
    g_capture = capture;
    return previous;
}
}  // namespace detail

void Log::Write(LogLevel level, std::string message) {
    const std::string line = fmt::format("[{}] {}", LevelName(level), message);
    std::lock_guard lock(g_mutex);
    if (g_capture != nullptr) {
        // Runs with g_mutex held, so Add must not log. The capture gets the bare message, while
        // the file gets the line with its level.
        g_capture->Add(level, message);
    } else {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
    // std::endl flushes each line, so it does not wait in the stream's buffer if the program dies.
    if (g_file.is_open()) g_file << line << std::endl;
}

bool Log::StartFile() {
    const std::filesystem::path folder = Application::PersistentDataPath();
    std::error_code error;
    // The error_code overload reports failure without throwing; a missing folder then shows up as
    // a failed open below.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = folder / "game.log";
    std::lock_guard lock(g_mutex);
    if (g_file.is_open()) g_file.close();
    g_file.open(path, std::ios::app);
    if (!g_file.is_open()) {
        // Written straight to stderr because g_mutex is held here, and Log::Error would lock it a
        // second time.
        std::fprintf(stderr, "[Error] Cannot open the log file '%s': %s\n", path.c_str(),
                     error ? error.message().c_str() : "open failed");
        g_filePath.clear();
        return false;
    }
    g_filePath = path.string();
    return true;
}

void Log::StopFile() {
    std::lock_guard lock(g_mutex);
    if (g_file.is_open()) g_file.close();
    g_filePath.clear();
}

std::string Log::FilePath() {
    std::lock_guard lock(g_mutex);
    return g_filePath;
}

}  // namespace engine
