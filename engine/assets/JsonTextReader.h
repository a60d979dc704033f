#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"

namespace engine {

// Thrown by the direct reading path at the first thing it does not take: text that is not JSON, a value of
// another type than expected, a repeated key, anything a reader would report. The caller then reads the
// same text the ordinary way, which reports it.
struct JsonTextGiveUp : std::exception {
    const char* what() const noexcept override { return "the direct JSON reading gave up"; }
};

// Reads JSON text value by value, front to back, without building a document. Strict: whatever nlohmann's
// parser would refuse (and a few rare forms it takes, such as \u escapes) throws JsonTextGiveUp.
class JsonTextReader {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    struct Number {
        enum class Type { Signed, Unsigned, Float } type = Type::Signed;
        std::int64_t integer = 0;     // when Signed
        std::uint64_t magnitude = 0;  // when Unsigned
        double real = 0.0;            // when Float
        std::string_view text;        // as written
    };

    // Lists longer than `maxListLength` give up, so that no text makes the direct path build more than
    // the ordinary path would allow.
    JsonTextReader(std::string_view text, std::size_t maxListLength)
        : m_text(text), m_maxListLength(maxListLength) {}

    // The kind of the next value.
    Kind Peek();
    void ReadNull();
    bool ReadBool();
    Number ReadNumber();
    // The text's bytes; escapes are decoded into `scratch`, which the result may point into.
    std::string_view ReadString(std::string& scratch);

    void BeginObject();
    // The next member's name, or false at the end of the object.
    bool NextKey(std::string_view& key, std::string& scratch);
    void BeginArray();
    // True when another element follows, false at the end of the list.
    bool NextElement();

    // The next value as a document, for readers that need one.
    Json ReadDocument();
    void SkipValue();
    // Only white space is left.
    void ExpectEnd();

private:
    struct Container {
        bool first = true;
        std::size_t count = 0;
    };

    [[noreturn]] static void GiveUp() { throw JsonTextGiveUp(); }
    void SkipSpace();
    char Next();
    void Expect(std::string_view word);
    std::string_view ScanNumber();
    bool MoreIn(char close);

    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_maxListLength;
    std::string m_skipped;  // scratch for skipped strings
    std::vector<Container> m_open;
};

}  // namespace engine
