#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/JsonPath.h"

namespace engine {

// Reads values out of outside input (content, the save). Each problem is logged once as an error naming the
// source, the object and the field; the field keeps the value it had.
class JsonReader : public JsonPath {
public:
    // `source` names the file; `object` says what in it is being read ("'Gate/Door' Hinge").
    explicit JsonReader(std::string source, std::string object = {});

    const std::string& source() const { return m_source; }

    // Logs "<source>: <object>: field '<path>': <what>; <outcome>".
    void Problem(std::string_view what, std::string_view outcome = "keeping the default");
    void WrongType(const Json& found, std::string_view expected);
    // Logs a warning in the same form, for input that is used but doubtful.
    void Warn(std::string_view what);
    // Problems logged by this reader so far.
    int problems() const { return m_problems; }
    // While set, a problem or warning throws JsonTextGiveUp instead of being logged: the direct reading
    // path hands such input to the ordinary one, which reports it.
    void SetGiveUpOnProblems(bool giveUp) { m_giveUp = giveUp; }

private:
    std::string Where() const;

    std::string m_source;
    std::string m_object;
    int m_problems = 0;
    bool m_giveUp = false;
};

// Makes `reader` the current one while it lives, for values that nlohmann-json reads on the engine's behalf
// (plain records in component fields): they report through it.
class ScopedJsonReader {
public:
    explicit ScopedJsonReader(JsonReader& reader);
    ~ScopedJsonReader();
    ScopedJsonReader(const ScopedJsonReader&) = delete;
    ScopedJsonReader& operator=(const ScopedJsonReader&) = delete;

    // nullptr when none is current.
    static JsonReader* Current();

private:
    JsonReader* m_previous;
};

}  // namespace engine
