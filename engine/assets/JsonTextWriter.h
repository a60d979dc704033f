#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Appends compact JSON text to a string as values are given, without building a document first. The text is
// byte for byte what DumpJson writes for the same values: the same number forms and the same escapes.
class JsonTextWriter {
public:
    explicit JsonTextWriter(std::string& out) : m_out(out) {}

    void BeginObject();
    // The next member's name; its value follows.
    void Key(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    // A finite double, in nlohmann's shortest form ("1.0", "0.1", "1e-07").
    void Number(double value);
    void String(std::string_view text);
    // A value already written as compact JSON text.
    void Raw(std::string_view json);

private:
    void BeforeValue();

    std::string& m_out;
    bool m_needComma = false;
};

}  // namespace engine
