/*
 * Converts numbers between JSON and C++ types without silent wrapping or overflow. Integers pass
 * through IntegralOf, which splits sign from size, and are then compared with the target's range.
 * Floats are written through FloatForJson and read either from a document, where problems are
 * reported, or directly from text, where JsonTextGiveUp is thrown instead.
 */
#include "engine/assets/JsonCodec.h"

#include <bit>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace detail {
namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;
// Numbers up to half a step above the largest float still round to it.
constexpr double kRoundsToInfinity = 0x1.ffffffp+127;

// Gives messages such as "300 is outside 0..255".
void OutOfRange(const Json& json, std::string_view range, JsonReader& reader) {
    reader.Problem(fmt::format("{} is outside {}", DumpJson(json), range));
}

// The integral value of a JSON number that holds one (3 or 3.0), for the range checks below.
struct Integral {
    // With the sign held apart, one type covers both INT64_MIN (magnitude 2^63) and UINT64_MAX.
    bool negative;
    std::uint64_t magnitude;
};

std::optional<Integral> IntegralOf(const Json& json, JsonReader& reader) {
    // Must come first: is_number_integer is also true for unsigned numbers, and reading those
    // above INT64_MAX as signed would change their value.
    if (json.is_number_unsigned()) return Integral{false, json.get<std::uint64_t>()};
    if (json.is_number_integer()) {
        const std::int64_t value = json.get<std::int64_t>();
        // Negating through unsigned arithmetic keeps INT64_MIN defined.
        return Integral{
            value < 0, value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value)};
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        // The first test refuses fractions and NaN; the second refuses infinity and anything from
        // 2^64 up, for which the cast would be undefined.
        if (value == std::trunc(value) && std::abs(value) < 2 * kTwoTo63) {
            return Integral{value < 0, static_cast<std::uint64_t>(std::abs(value))};
        }
    }
    reader.WrongType(json, "an integer");
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> ReadSignedJson(const Json& json, std::int64_t min, std::int64_t max,
                                           JsonReader& reader) {
    const std::optional<Integral> integral = IntegralOf(json, reader);
    if (!integral) return std::nullopt;
    // The largest magnitude allowed on the value's side of zero: for -128..127 it is 128 for
    // negatives and 127 otherwise, so -128 passes and -129 does not.
    const std::uint64_t limit =
        integral->negative ? 0 - static_cast<std::uint64_t>(min) : static_cast<std::uint64_t>(max);
    if ((integral->negative && min >= 0) || integral->magnitude > limit) {
        OutOfRange(json, fmt::format("{}..{}", min, max), reader);
        return std::nullopt;
    }
    // Negating while unsigned lets magnitude 2^63 become INT64_MIN without signed overflow.
    return integral->negative ? static_cast<std::int64_t>(0 - integral->magnitude)
                              : static_cast<std::int64_t>(integral->magnitude);
}

std::optional<std::uint64_t> ReadUnsignedJson(const Json& json, std::uint64_t max, JsonReader& reader) {
    const std::optional<Integral> integral = IntegralOf(json, reader);
    if (!integral) return std::nullopt;
    if ((integral->negative && integral->magnitude != 0) || integral->magnitude > max) {
        OutOfRange(json, fmt::format("0..{}", max), reader);
        return std::nullopt;
    }
    return integral->magnitude;
}

// For 0.1f the shortest text is "0.1", so the double 0.1 is returned and printed as 0.1; widening
// the float directly would print 0.10000000149011612. The check compares bits, so the sign of zero
// counts too.
double JsonFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    // Reading the shortest text through a double rounds twice; for the rare float where that lands on a
    // neighbour, the float's exact value is written instead.
    if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(value)) {
        return shortest;
    }
    return static_cast<double>(value);
}

// Integers are accepted as well, so 3 reads as 3.0.
std::optional<double> ReadJsonNumber(const Json& json, JsonReader& reader) {
    if (!json.is_number()) {
        reader.WrongType(json, "a number");
        return std::nullopt;
    }
    return json.get<double>();
}

// The type says which field holds the value; integers beyond 2^53 may round to a nearby double.
double AsDouble(const JsonTextReader::Number& number) {
    switch (number.type) {
        case JsonTextReader::Number::Type::Signed:
            return static_cast<double>(number.integer);
        case JsonTextReader::Number::Type::Unsigned:
            return static_cast<double>(number.magnitude);
        case JsonTextReader::Number::Type::Float:
            break;
    }
    return number.real;
}

double FloatForJson(float value, JsonWriter& writer) {
    // Tested first so that JsonFloat gets finite values only, which have a JSON form.
    if (!std::isfinite(value)) return writer.Finite(value);
    return JsonFloat(value);
}

void ReadFloatText(JsonTextReader& in, float& value) {
    const double read = AsDouble(in.ReadNumber());
    // The same bound as in JsonCodec<float>::Read, so the direct path gives up where the document
    // path would report. The throw comes before the assignment, leaving value as it was.
    if (std::abs(read) >= kRoundsToInfinity) throw JsonTextGiveUp();
    value = static_cast<float>(read);
}

}  // namespace detail

Json JsonCodec<float>::Write(float value, JsonWriter& writer) {
    return detail::FloatForJson(value, writer);
}

void JsonCodec<float>::Read(const Json& json, float& value, JsonReader& reader) {
    const std::optional<double> read = detail::ReadJsonNumber(json, reader);
    if (!read) return;
    // 3.4028235e38 lies just above the largest float but below this bound, so it is accepted and
    // rounds to that float. The bound itself would round to infinity, hence >=.
    if (std::abs(*read) >= detail::kRoundsToInfinity) {
        detail::OutOfRange(json, "the range of a float", reader);
        return;
    }
    value = static_cast<float>(*read);
}

}  // namespace engine
