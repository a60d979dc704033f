#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {

// A set of enabled shader keywords ("BLUR", "_EMISSION"), in name order.
class ShaderKeywords {
public:
    void Enable(std::string_view keyword) { m_enabled.emplace(keyword); }
    void Disable(std::string_view keyword) {
        if (const auto it = m_enabled.find(keyword); it != m_enabled.end()) m_enabled.erase(it);
    }
    bool IsEnabled(std::string_view keyword) const { return m_enabled.contains(keyword); }
    const std::set<std::string, std::less<>>& enabled() const { return m_enabled; }
    void Clear() { m_enabled.clear(); }

private:
    std::set<std::string, std::less<>> m_enabled;
};

}  // namespace engine
