/*
 * Collects log messages in memory while the object lives. The constructor installs it as the log's
 * capture and keeps the previous one, which the destructor puts back, so nested captures must end
 * in reverse order of creation. Its own mutex lets one thread read the lines while another logs.
 */
#include "engine/core/LogCapture.h"

#include "engine/core/detail/LogSink.h"

namespace engine {

ScopedLogCapture::ScopedLogCapture() {
    m_previous = detail::SwapLogCapture(this);
}

ScopedLogCapture::~ScopedLogCapture() {
    detail::SwapLogCapture(m_previous);
}

void ScopedLogCapture::Add(LogLevel level, const std::string& message) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back({level, message});
}

std::vector<std::string> ScopedLogCapture::Of(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const Line& line : m_lines) {
        if (line.level == level) out.push_back(line.message);
    }
    return out;
}

std::vector<std::string> ScopedLogCapture::Infos() const {
    return Of(LogLevel::Info);
}
std::vector<std::string> ScopedLogCapture::Warnings() const {
    return Of(LogLevel::Warning);
}
std::vector<std::string> ScopedLogCapture::Errors() const {
    return Of(LogLevel::Error);
}

std::vector<std::string> ScopedLogCapture::All() const {
    // Indexed by the enum's value, so the order must match LogLevel: Error is 2 and picks the
    // third name.
    static constexpr const char* kNames[] = {"Info", "Warning", "Error"};
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const Line& line : m_lines)
        out.push_back(std::string(kNames[static_cast<int>(line.level)]) + ": " + line.message);
    return out;
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace engine
