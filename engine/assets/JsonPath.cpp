/*
 * Keeps a stack of segments in which each added segment is popped by the Scope returned for it, so
 * scopes must end in reverse order of creation; text is built from the stack on request.
 */
#include "engine/assets/JsonPath.h"

#include <fmt/format.h>

namespace engine {

JsonPath::Scope JsonPath::Field(std::string_view name) {
    m_segments.push_back(Segment{Segment::Kind::Field, std::string(name)});
    // Scope can't be copied, so this relies on guaranteed elision: one Scope exists per segment
    // and pops it once.
    return Scope(*this);
}

JsonPath::Scope JsonPath::Index(std::size_t index) {
    m_segments.push_back(Segment{Segment::Kind::Index, {}, index});
    return Scope(*this);
}

JsonPath::Scope JsonPath::Key(std::string_view key) {
    m_segments.push_back(Segment{Segment::Kind::Key, std::string(key)});
    return Scope(*this);
}

// Each field is ".name", each index "[index]" and each key "[\"key\"]"; the first field has no dot.
std::string JsonPath::Text() const {
    std::string text;
    for (const Segment& segment : m_segments) {
        switch (segment.kind) {
            case Segment::Kind::Field:
                // Field "Teams", index 3, field "Size" gives "Teams[3].Size".
                if (!text.empty()) text += '.';
                text += segment.name;
                break;
            case Segment::Kind::Index:
                text += fmt::format("[{}]", segment.index);
                break;
            case Segment::Kind::Key:
                text += fmt::format("[\"{}\"]", segment.name);
                break;
        }
    }
    return text;
}

}  // namespace engine
