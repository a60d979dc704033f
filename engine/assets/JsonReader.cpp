/*
 * Turns problems met while reading into log lines that carry the path of the scopes open at that
 * moment, or into a thrown JsonTextGiveUp when that mode is set.
 */
#include "engine/assets/JsonReader.h"

#include <fmt/format.h>

#include "engine/assets/JsonTextReader.h"
#include "engine/core/Log.h"

namespace engine {

JsonReader::JsonReader(std::string source, std::string object)
    : m_source(std::move(source)), m_object(std::move(object)) {}

std::string JsonReader::Where() const {
    const std::string path = Text();
    const std::string object = m_object.empty() ? std::string() : ": " + m_object;
    const std::string field = path.empty() ? std::string() : ": field '" + path + "'";
    return m_source + object + field;
}

void JsonReader::Problem(std::string_view what, std::string_view outcome) {
    // Thrown before the count goes up, so input handed to the other path isn't counted here as
    // well.
    if (m_giveUp) throw JsonTextGiveUp();
    ++m_problems;
    Log::Error("{}: {}; {}", Where(), what, outcome);
}

void JsonReader::Warn(std::string_view what) {
    if (m_giveUp) throw JsonTextGiveUp();
    Log::Warning("{}: {}", Where(), what);
}

void JsonReader::WrongType(const Json& found, std::string_view expected) {
    // Tested here too, ahead of Problem, to spare building a message that would be thrown away.
    if (m_giveUp) throw JsonTextGiveUp();
    Problem(fmt::format("expected {}, found {}", expected, DescribeJson(found)));
}

namespace {
thread_local JsonReader* t_current = nullptr;
}  // namespace

ScopedJsonReader::ScopedJsonReader(JsonReader& reader) : m_previous(t_current) {
    t_current = &reader;
}

ScopedJsonReader::~ScopedJsonReader() {
    // Restoring the previous reader lets these nest, provided they end in reverse order on one
    // thread.
    t_current = m_previous;
}

JsonReader* ScopedJsonReader::Current() {
    return t_current;
}

}  // namespace engine
