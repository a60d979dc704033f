#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where in a JSON document a reader or writer is, for messages: "Inventory[2].Count", "Teams[3].Size".
class JsonPath {
public:
    // Pops its segment when it goes out of scope.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(JsonPath& path) : m_path(path) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { m_path.m_segments.pop_back(); }

    private:
        JsonPath& m_path;
    };

    Scope Field(std::string_view name);
    Scope Index(std::size_t index);
    Scope Key(std::string_view key);  // a map's key

    // Empty at the top of the document.
    std::string Text() const;

private:
    // Formatted only when Text() is asked for, which is rare: a scope is opened for every value read or
    // written.
    struct Segment {
        enum class Kind { Field, Index, Key } kind;
        std::string name;  // Field and Key
        std::size_t index = 0;
    };
    std::vector<Segment> m_segments;
};

}  // namespace engine
