#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Catches every log line written while it lives (the innermost capture wins), for tests. The file sink, if
// open, still gets them; stderr does not.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<std::string> Infos() const;
    std::vector<std::string> Warnings() const;
    std::vector<std::string> Errors() const;
    // Every line as "<level>: <message>", in order.
    std::vector<std::string> All() const;
    void Clear();

    // Called by Log.
    void Add(LogLevel level, const std::string& message);

private:
    struct Line {
        LogLevel level;
        std::string message;
    };
    std::vector<std::string> Of(LogLevel level) const;

    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    ScopedLogCapture* m_previous = nullptr;
};

}  // namespace engine
