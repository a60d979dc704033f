/*
 * Pulls values straight from JSON text with one cursor, m_at, and builds no tree except in
 * ReadDocument. The value readers check the kind with Peek, which also skips white space, and then
 * move the cursor past the value. A container is read by its Begin call, then NextKey or
 * NextElement until false, with exactly one value consumed after each true. m_open has an entry
 * for each container still open. Malformed text, an exceeded limit or a form not handled here ends
 * in GiveUp with the cursor left where it stopped.
 */
#include "engine/assets/JsonTextReader.h"

#include <charconv>

namespace engine {
namespace {

// SkipValue recurses once per open container, so this also bounds its stack depth.
constexpr std::size_t kMaxOpen = 512;

bool Between(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// Length of the valid UTF-8 sequence starting at text[i] (a byte of 0x80 or more), 0 when invalid.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) -> unsigned char {
        // Past the end this yields 0, which is outside every continuation range, so a sequence cut
        // short counts as invalid.
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    const unsigned char lead = at(0);
    // The range of the second byte, narrowed below for four leads: E0 and F0 would otherwise admit
    // overlong forms, ED surrogates, and F4 code points above U+10FFFF. For example, E0 80 80
    // fails because 80 is below A0.
    unsigned char low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (Between(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (Between(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (Between(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // A stray continuation byte, the always overlong C0 and C1, or F5 and above.
        return 0;
    }
    if (!Between(at(1), low, high)) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!Between(at(k), 0x80, 0xBF)) return 0;
    }
    return length;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void JsonTextReader::SkipSpace() {
    while (m_at < m_text.size()) {
        const char c = m_text[m_at];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++m_at;
    }
}

char JsonTextReader::Next() {
    if (m_at >= m_text.size()) GiveUp();
    return m_text[m_at++];
}

void JsonTextReader::Expect(std::string_view word) {
    // Near the end substr returns fewer characters, so a cut-off "tru" doesn't match. What follows
    // the word isn't checked: "nullx" leaves the x for the next call to reject.
    if (m_text.substr(m_at, word.size()) != word) GiveUp();
    m_at += word.size();
}

JsonTextReader::Kind JsonTextReader::Peek() {
    SkipSpace();
    if (m_at >= m_text.size()) GiveUp();
    switch (m_text[m_at]) {
        case 'n':
            return Kind::Null;
        case 't':
        case 'f':
            return Kind::Bool;
        case '"':
            return Kind::String;
        case '[':
            return Kind::Array;
        case '{':
            return Kind::Object;
        default:
            if (m_text[m_at] == '-' || IsDigit(m_text[m_at])) return Kind::Number;
            GiveUp();
    }
}

void JsonTextReader::ReadNull() {
    if (Peek() != Kind::Null) GiveUp();
    Expect("null");
}

bool JsonTextReader::ReadBool() {
    if (Peek() != Kind::Bool) GiveUp();
    if (m_text[m_at] == 't') {
        Expect("true");
        return true;
    }
    Expect("false");
    return false;
}

// Needs the cursor on a minus sign or a digit, as Peek has established. It checks the grammar
// itself because from_chars is laxer, accepting "1." for instance.
std::string_view JsonTextReader::ScanNumber() {
    const std::size_t start = m_at;
    const auto digits = [this] {
        const std::size_t first = m_at;
        while (m_at < m_text.size() && IsDigit(m_text[m_at]))
            ++m_at;
        if (m_at == first) GiveUp();
    };
    if (m_text[m_at] == '-') ++m_at;
    // A leading zero stands alone: "012" ends the number after the 0, and the 1 is then refused
    // where a comma, a closing bracket or the end is due.
    if (m_at < m_text.size() && m_text[m_at] == '0') {
        ++m_at;
    } else {
        digits();
    }
    if (m_at < m_text.size() && m_text[m_at] == '.') {
        ++m_at;
        digits();
    }
    if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
        ++m_at;
        if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-')) ++m_at;
        digits();
    }
    return m_text.substr(start, m_at - start);
}

JsonTextReader::Number JsonTextReader::ReadNumber() {
    if (Peek() != Kind::Number) GiveUp();
    Number number;
    number.text = ScanNumber();
    const char* first = number.text.data();
    const char* last = first + number.text.size();
    const bool integral = number.text.find_first_of(".eE") == std::string_view::npos;
    // As nlohmann's parser: an integer that fits is kept as one (signed when negative), else it is a double.
    if (integral && number.text.front() == '-') {
        const auto [end, error] = std::from_chars(first, last, number.integer);
        // An integer out of range fails here and falls through to be read as a double. On success
        // the type stays at Number's default.
        if (error == std::errc() && end == last) return number;
    } else if (integral) {
        const auto [end, error] = std::from_chars(first, last, number.magnitude);
        if (error == std::errc() && end == last) {
            number.type = Number::Type::Unsigned;
            return number;
        }
    }
    number.type = Number::Type::Float;
    const auto [end, error] = std::from_chars(first, last, number.real);
    // Values outside the range of a double, such as 1e999, end here.
    if (error != std::errc() || end != last) GiveUp();
    return number;
}

// The result views the input text when there are no escapes, otherwise scratch, so it must be used
// before scratch changes again.
std::string_view JsonTextReader::ReadString(std::string& scratch) {
    if (Peek() != Kind::String) GiveUp();
    ++m_at;
    const std::size_t start = m_at;
    bool escaped = false;
    for (;;) {
        if (m_at >= m_text.size()) GiveUp();
        const auto c = static_cast<unsigned char>(m_text[m_at]);
        if (c == '"') break;
        if (c < 0x20) GiveUp();
        if (c == '\\') {
            escaped = true;
            // Steps over the escaped character so that \" doesn't end the string. This may pass
            // the end of the text, which the check at the top of the loop catches; whether the
            // escape is valid is decided in the second pass.
            m_at += 2;
        } else if (c >= 0x80) {
            const std::size_t length = Utf8Length(m_text, m_at);
            if (length == 0) GiveUp();
            m_at += length;
        } else {
            ++m_at;
        }
    }
    const std::string_view raw = m_text.substr(start, m_at - start);
    ++m_at;
    if (!escaped) return raw;
    scratch.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            scratch.push_back(raw[i]);
            continue;
        }
        if (++i >= raw.size()) GiveUp();
        switch (raw[i]) {
            case '"':
            case '\\':
            case '/':
                scratch.push_back(raw[i]);
                break;
            case 'b':
                scratch.push_back('\b');
                break;
            case 'f':
                scratch.push_back('\f');
                break;
            case 'n':
                scratch.push_back('\n');
                break;
            case 'r':
                scratch.push_back('\r');
                break;
            case 't':
                scratch.push_back('\t');
                break;
            default:  // \u escapes (and surrogate pairs) are left to the ordinary path
                GiveUp();
        }
    }
    return scratch;
}

// Tells whether another entry follows in the innermost container, consuming the comma before it,
// or the closing bracket and the container's entry in m_open.
bool JsonTextReader::MoreIn(char close) {
    Container& open = m_open.back();
    SkipSpace();
    // A bracket directly after the opening one is an empty container. After a comma it isn't
    // accepted: in "[1,]" this returns true at the comma and reading the value then fails on the
    // bracket.
    if (m_at < m_text.size() && m_text[m_at] == close && open.first) {
        ++m_at;
        m_open.pop_back();
        return false;
    }
    if (!open.first) {
        const char c = Next();
        if (c == close) {
            m_open.pop_back();
            return false;
        }
        if (c != ',') GiveUp();
    }
    open.first = false;
    return true;
}

void JsonTextReader::BeginObject() {
    if (Peek() != Kind::Object || m_open.size() >= kMaxOpen) GiveUp();
    ++m_at;
    m_open.push_back(Container{});
}

bool JsonTextReader::NextKey(std::string_view& key, std::string& scratch) {
    if (!MoreIn('}')) return false;
    key = ReadString(scratch);
    SkipSpace();
    if (Next() != ':') GiveUp();
    return true;
}

void JsonTextReader::BeginArray() {
    if (Peek() != Kind::Array || m_open.size() >= kMaxOpen) GiveUp();
    ++m_at;
    m_open.push_back(Container{});
}

bool JsonTextReader::NextElement() {
    if (!MoreIn(']')) return false;
    // With a limit of 3, the third element passes and the start of a fourth gives up. Object
    // members aren't counted.
    if (++m_open.back().count > m_maxListLength) GiveUp();
    return true;
}

Json JsonTextReader::ReadDocument() {
    SkipSpace();
    const std::size_t start = m_at;
    // Walking the value first finds where it ends and applies the nesting and list limits before a
    // tree is built.
    SkipValue();
    const std::string_view value = m_text.substr(start, m_at - start);
    try {
        return Json::parse(value.begin(), value.end());
    } catch (const Json::exception&) {
        GiveUp();
    }
}

void JsonTextReader::SkipValue() {
    switch (Peek()) {
        case Kind::Null:
            ReadNull();
            break;
        case Kind::Bool:
            ReadBool();
            break;
        case Kind::Number:
            ReadNumber();
            break;
        case Kind::String:
            ReadString(m_skipped);
            break;
        case Kind::Array:
            BeginArray();
            while (NextElement())
                SkipValue();
            break;
        case Kind::Object: {
            BeginObject();
            std::string_view key;
            // The key isn't used, so its view may be overwritten when the nested call reuses
            // m_skipped.
            while (NextKey(key, m_skipped))
                SkipValue();
            break;
        }
    }
}

void JsonTextReader::ExpectEnd() {
    SkipSpace();
    // Text left after the top value, such as a second value, is refused.
    if (m_at != m_text.size() || !m_open.empty()) GiveUp();
}

}  // namespace engine
