#include "engine/assets/JsonPath.h"

#include <fmt/format.h>

namespace engine {

JsonPath::Scope JsonPath::Field(std::string_view name) {
    m_segments.push_back(fmt::format(".{}", name));
    return Scope(*this);
}

JsonPath::Scope JsonPath::Index(std::size_t index) {
    m_segments.push_back(fmt::format("[{}]", index));
    return Scope(*this);
}

JsonPath::Scope JsonPath::Key(std::string_view key) {
    m_segments.push_back(fmt::format("[\"{}\"]", key));
    return Scope(*this);
}

std::string JsonPath::Text() const {
    std::string text;
    for (const std::string& segment : m_segments)
        text += segment;
    if (!text.empty() && text.front() == '.') text.erase(0, 1);
    return text;
}

}  // namespace engine
