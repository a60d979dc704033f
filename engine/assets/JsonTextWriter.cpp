/*
 * Each value call first goes through BeforeValue, which puts a comma where the preceding sibling
 * calls for one, then appends its text straight to the caller's string. The only state besides
 * that string is one flag, m_needComma: opening a container or writing a key clears it, and
 * finishing a value or a container sets it, so no stack of open containers is kept. Nesting is the
 * caller's duty: a Begin needs its End, and a Key exactly one value.
 */
#include "engine/assets/JsonTextWriter.h"

#include <array>
#include <charconv>

#include "engine/assets/Json.h"

namespace engine {
namespace {

// Bytes from 0x80 up need no escape as such, but they are parts of UTF-8 sequences that have to be
// checked.
bool NeedsEscapeOrCheck(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
}

}  // namespace

void JsonTextWriter::BeforeValue() {
    if (m_needComma) m_out.push_back(',');
    m_needComma = true;
}

void JsonTextWriter::BeginObject() {
    BeforeValue();
    m_out.push_back('{');
    m_needComma = false;
}

// The name goes through String, which gives it the comma and the escapes; clearing the flag
// afterwards keeps a comma from landing between ':' and the value.
void JsonTextWriter::Key(std::string_view name) {
    String(name);
    m_out.push_back(':');
    m_needComma = false;
}

void JsonTextWriter::EndObject() {
    m_out.push_back('}');
    // Needed for an empty container, which wrote no value to set the flag: without it [{},{}]
    // would lose its comma.
    m_needComma = true;
}

void JsonTextWriter::BeginArray() {
    BeforeValue();
    m_out.push_back('[');
    m_needComma = false;
}

void JsonTextWriter::EndArray() {
    m_out.push_back(']');
    m_needComma = true;
}

void JsonTextWriter::Null() {
    BeforeValue();
    m_out.append("null");
}

void JsonTextWriter::Bool(bool value) {
    BeforeValue();
    m_out.append(value ? "true" : "false");
}

void JsonTextWriter::Integer(std::int64_t value) {
    BeforeValue();
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    std::array<char, 24> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    m_out.append(text.data(), static_cast<std::size_t>(end - text.data()));
}

void JsonTextWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    std::array<char, 24> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    m_out.append(text.data(), static_cast<std::size_t>(end - text.data()));
}

void JsonTextWriter::Number(double value) {
    BeforeValue();
    // The routine nlohmann's serializer itself prints doubles with.
    std::array<char, 64> text{};
    const char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), value);
    m_out.append(text.data(), static_cast<std::size_t>(end - text.data()));
}

void JsonTextWriter::String(std::string_view text) {
    BeforeValue();
    bool plain = true;
    for (const char c : text) {
        if (NeedsEscapeOrCheck(static_cast<unsigned char>(c))) {
            plain = false;
            break;
        }
    }
    if (plain) {
        m_out.push_back('"');
        m_out.append(text);
        m_out.push_back('"');
        return;
    }
    // Escapes and UTF-8 checks (with replacement characters) as DumpJson does them.
    m_out.append(DumpJson(Json(std::string(text))));
}

void JsonTextWriter::Raw(std::string_view json) {
    BeforeValue();
    m_out.append(json);
}

}  // namespace engine
