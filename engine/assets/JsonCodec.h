#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonTextReader.h"
#include "engine/assets/JsonTextWriter.h"
#include "engine/assets/JsonWriter.h"
#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// How a value type goes to and from JSON:
//   static Json Write(const T&, JsonWriter&);
//   static void Read(const Json&, T&, JsonReader&);  // a value it cannot take is reported, `value` kept
// Built in: bool, integers, floats, text, enumerations (as numbers), std::vector, std::map (keys as text),
// std::shared_ptr<T> (an owned value that may be absent: null; for an Asset, a reference: Resources.h),
// Vector2/3/4, Quaternion, Color and plain records (JsonRecord.h). A game type with another saved form
// defines its own JsonCodec<T>.
// A codec may also work on text directly, without a document (large files such as the save):
//   static void WriteText(const T&, JsonTextWriter&, JsonWriter&);  // the same text as Write gives
//   static void ReadText(JsonTextReader&, T&, JsonReader&);  // gives up (JsonTextGiveUp) where Read would
//                                                            // report anything
// A codec without them is reached through a document of its value.
template <class T, class = void>
struct JsonCodec;

template <class T>
void WriteJsonText(const T& value, JsonTextWriter& out, JsonWriter& writer) {
    if constexpr (requires { JsonCodec<T>::WriteText(value, out, writer); }) {
        JsonCodec<T>::WriteText(value, out, writer);
    } else {
        out.Raw(DumpJson(JsonCodec<T>::Write(value, writer)));
    }
}

// Null leaves `value` as it was, as ReadJsonValue does.
template <class T>
void ReadJsonText(JsonTextReader& in, T& value, JsonReader& reader) {
    if (in.Peek() == JsonTextReader::Kind::Null) return in.ReadNull();
    if constexpr (requires { JsonCodec<T>::ReadText(in, value, reader); }) {
        JsonCodec<T>::ReadText(in, value, reader);
    } else {
        JsonCodec<T>::Read(in.ReadDocument(), value, reader);
    }
}

// Null in the input leaves `value` as it was, so a null key or list element keeps its default.
template <class T>
void ReadJsonValue(const Json& json, T& value, JsonReader& reader) {
    if (!json.is_null()) JsonCodec<T>::Read(json, value, reader);
}

template <class T>
Json WriteJsonValue(const T& value, JsonWriter& writer) {
    return JsonCodec<T>::Write(value, writer);
}

// Compact text of `value`, written directly (the same text as DumpJson of WriteJsonValue); `writer` names
// the target in warnings.
template <class T>
std::string ToJsonText(const T& value, JsonWriter& writer) {
    std::string text;
    JsonTextWriter out(text);
    WriteJsonText(value, out, writer);
    return text;
}

// Reads the whole of `text` into `value` without a document when nothing in it needs reporting: false, with
// nothing logged, when the direct path gave up (on malformed text, a wrong type, a repeated key, a list
// longer than `maxListLength`, ...); `value` may then be half read and is to be thrown away. The root must
// be what T reads, not null.
template <class T>
bool ReadJsonTextDirect(std::string_view text, T& value, JsonReader& reader, std::size_t maxListLength) {
    reader.SetGiveUpOnProblems(true);
    try {
        JsonTextReader in(text, maxListLength);
        JsonCodec<T>::ReadText(in, value, reader);
        in.ExpectEnd();
    } catch (const JsonTextGiveUp&) {
        reader.SetGiveUpOnProblems(false);
        return false;
    }
    reader.SetGiveUpOnProblems(false);
    return true;
}

// Reads `text` into `value`. False, with one error naming the line, when the text is not JSON; field
// problems are reported through `reader` and keep their defaults.
template <class T>
bool FromJsonText(std::string_view text, T& value, JsonReader& reader) {
    const std::optional<Json> json = ParseJson(text, reader.source());
    if (!json) return false;
    ReadJsonValue(*json, value, reader);
    return true;
}

namespace detail {

std::optional<std::int64_t> ReadSignedJson(const Json& json, std::int64_t min, std::int64_t max,
                                           JsonReader& reader);
std::optional<std::uint64_t> ReadUnsignedJson(const Json& json, std::uint64_t max, JsonReader& reader);
// A double that nlohmann prints as the shortest text reading back as exactly `value`.
double JsonFloat(float value);
std::optional<double> ReadJsonNumber(const Json& json, JsonReader& reader);
// A number read directly as the double that a document would give for it.
double AsDouble(const JsonTextReader::Number& number);
// A float as its JSON number: the value JsonFloat gives, or 0 (warned by `writer`) when it is not finite.
double FloatForJson(float value, JsonWriter& writer);
void ReadFloatText(JsonTextReader& in, float& value);

// The float members of a vector-like type and their JSON names, in order.
template <class T>
struct FloatComponents;

template <>
struct FloatComponents<Vector2> {
    static constexpr std::array names{"x", "y"};
    static constexpr std::array members{&Vector2::x, &Vector2::y};
};
template <>
struct FloatComponents<Vector3> {
    static constexpr std::array names{"x", "y", "z"};
    static constexpr std::array members{&Vector3::x, &Vector3::y, &Vector3::z};
};
template <>
struct FloatComponents<Vector4> {
    static constexpr std::array names{"x", "y", "z", "w"};
    static constexpr std::array members{&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
};
template <>
struct FloatComponents<Quaternion> {
    static constexpr std::array names{"x", "y", "z", "w"};
    static constexpr std::array members{&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w};
};
template <>
struct FloatComponents<Color> {
    static constexpr std::array names{"r", "g", "b", "a"};
    static constexpr std::array members{&Color::r, &Color::g, &Color::b, &Color::a};
};

template <class T>
concept HasFloatComponents = requires {
    FloatComponents<T>::members;
};

}  // namespace detail

template <>
struct JsonCodec<bool> {
    static Json Write(bool value, JsonWriter&) { return value; }
    static void WriteText(bool value, JsonTextWriter& out, JsonWriter&) { out.Bool(value); }
    static void ReadText(JsonTextReader& in, bool& value, JsonReader&) { value = in.ReadBool(); }
    static void Read(const Json& json, bool& value, JsonReader& reader) {
        if (json.is_boolean()) {
            value = json.get<bool>();
        } else {
            reader.WrongType(json, "true or false");
        }
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json Write(T value, JsonWriter&) { return value; }
    static void WriteText(T value, JsonTextWriter& out, JsonWriter&) {
        if constexpr (std::is_signed_v<T>) {
            out.Integer(value);
        } else {
            out.Unsigned(value);
        }
    }
    // Integers in range only; a fraction such as 3.0, or a value out of range, goes to Read.
    static void ReadText(JsonTextReader& in, T& value, JsonReader&) {
        using Limits = std::numeric_limits<T>;
        const JsonTextReader::Number number = in.ReadNumber();
        using Type = JsonTextReader::Number::Type;
        if (number.type == Type::Unsigned && number.magnitude <= static_cast<std::uint64_t>(Limits::max())) {
            value = static_cast<T>(number.magnitude);
            return;
        }
        if (number.type == Type::Signed) {  // written with a minus sign
            if constexpr (std::is_signed_v<T>) {
                if (number.integer >= static_cast<std::int64_t>(Limits::min())) {
                    value = static_cast<T>(number.integer);
                    return;
                }
            } else if (number.integer == 0) {
                value = 0;
                return;
            }
        }
        throw JsonTextGiveUp();
    }
    static void Read(const Json& json, T& value, JsonReader& reader) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_signed_v<T>) {
            if (auto read = detail::ReadSignedJson(json, Limits::min(), Limits::max(), reader)) {
                value = static_cast<T>(*read);
            }
        } else {
            if (auto read = detail::ReadUnsignedJson(json, Limits::max(), reader))
                value = static_cast<T>(*read);
        }
    }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Number = std::underlying_type_t<T>;
    static Json Write(T value, JsonWriter& writer) {
        return WriteJsonValue(static_cast<Number>(value), writer);
    }
    static void WriteText(T value, JsonTextWriter& out, JsonWriter& writer) {
        JsonCodec<Number>::WriteText(static_cast<Number>(value), out, writer);
    }
    static void ReadText(JsonTextReader& in, T& value, JsonReader& reader) {
        Number number = static_cast<Number>(value);
        JsonCodec<Number>::ReadText(in, number, reader);
        value = static_cast<T>(number);
    }
    static void Read(const Json& json, T& value, JsonReader& reader) {
        Number number = static_cast<Number>(value);
        JsonCodec<Number>::Read(json, number, reader);
        value = static_cast<T>(number);
    }
};

// Written so that it reads back bit for bit; NaN and infinity are written as 0 with a warning.
template <>
struct JsonCodec<float> {
    static Json Write(float value, JsonWriter& writer);
    static void Read(const Json& json, float& value, JsonReader& reader);
    static void WriteText(float value, JsonTextWriter& out, JsonWriter& writer) {
        out.Number(detail::FloatForJson(value, writer));
    }
    static void ReadText(JsonTextReader& in, float& value, JsonReader&) { detail::ReadFloatText(in, value); }
};

template <>
struct JsonCodec<double> {
    static Json Write(double value, JsonWriter& writer) { return writer.Finite(value); }
    static void WriteText(double value, JsonTextWriter& out, JsonWriter& writer) {
        out.Number(writer.Finite(value));
    }
    static void ReadText(JsonTextReader& in, double& value, JsonReader&) {
        value = detail::AsDouble(in.ReadNumber());
    }
    static void Read(const Json& json, double& value, JsonReader& reader) {
        if (auto read = detail::ReadJsonNumber(json, reader)) value = *read;
    }
};

template <>
struct JsonCodec<std::string> {
    static Json Write(const std::string& value, JsonWriter&) { return value; }
    static void WriteText(const std::string& value, JsonTextWriter& out, JsonWriter&) { out.String(value); }
    static void ReadText(JsonTextReader& in, std::string& value, JsonReader&) {
        std::string scratch;
        const std::string_view read = in.ReadString(scratch);
        if (read.data() == scratch.data()) {
            value = std::move(scratch);
        } else {
            value.assign(read);
        }
    }
    static void Read(const Json& json, std::string& value, JsonReader& reader) {
        if (json.is_string()) {
            value = json.get<std::string>();
        } else {
            reader.WrongType(json, "text");
        }
    }
};

// A list present in the input replaces the default list; a bad element keeps its type's default.
template <class T>
struct JsonCodec<std::vector<T>> {
    static Json Write(const std::vector<T>& list, JsonWriter& writer) {
        Json json = Json::array();
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto scope = writer.Index(i);
            json.push_back(WriteJsonValue<T>(list[i], writer));
        }
        return json;
    }
    static void Read(const Json& json, std::vector<T>& list, JsonReader& reader) {
        if (!json.is_array()) return reader.WrongType(json, "a list");
        std::vector<T> read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = reader.Index(i);
            T element{};
            ReadJsonValue(json[i], element, reader);
            read.push_back(std::move(element));
        }
        list = std::move(read);
    }
    static void WriteText(const std::vector<T>& list, JsonTextWriter& out, JsonWriter& writer) {
        out.BeginArray();
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto scope = writer.Index(i);
            WriteJsonText<T>(list[i], out, writer);
        }
        out.EndArray();
    }
    static void ReadText(JsonTextReader& in, std::vector<T>& list, JsonReader& reader) {
        std::vector<T> read;
        in.BeginArray();
        while (in.NextElement()) {
            T element{};
            ReadJsonText(in, element, reader);
            read.push_back(std::move(element));
        }
        list = std::move(read);
    }
};

// An object whose member names are the keys: text as it is, integers and enumerations in decimal.
template <class K, class V>
struct JsonCodec<std::map<K, V>> {
    static Json Write(const std::map<K, V>& map, JsonWriter& writer) {
        Json json = Json::object();
        for (const auto& [key, value] : map) {
            const std::string name = KeyText(key);
            auto scope = writer.Key(name);
            json[name] = WriteJsonValue(value, writer);
        }
        return json;
    }
    static void Read(const Json& json, std::map<K, V>& map, JsonReader& reader) {
        if (!json.is_object()) return reader.WrongType(json, "an object");
        std::map<K, V> read;
        for (const auto& [name, item] : json.items()) {
            auto scope = reader.Key(name);
            K key{};
            if (!ParseKey(name, key, reader)) continue;
            V value{};
            ReadJsonValue(item, value, reader);
            read[key] = std::move(value);
        }
        map = std::move(read);
    }

private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<std::underlying_type_t<K>>(key));
        } else {
            static_assert(std::is_integral_v<K>, "map keys are text, integers or enumerations");
            return std::to_string(key);
        }
    }
    static bool ParseKey(const std::string& name, K& key, JsonReader& reader) {
        if constexpr (std::is_same_v<K, std::string>) {
            key = name;
            return true;
        } else {
            std::int64_t number = 0;
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
            if (error != std::errc() || end != name.data() + name.size()) {
                reader.Problem("the key is not an integer", "dropping the entry");
                return false;
            }
            const int before = reader.problems();
            JsonCodec<K>::Read(Json(number), key, reader);
            return reader.problems() == before;
        }
    }
};

// The object that a read of a std::shared_ptr<T> fills, and what is done to it after the read. A type whose
// default constructor does work that a read overwrites (drawing a new identity) offers
// `static std::shared_ptr<T> ForReading()` and `void FinishReading()` (which supplies what the input left
// out).
template <class T>
std::shared_ptr<T> NewForReading() {
    if constexpr (requires { T::ForReading(); }) {
        return T::ForReading();
    } else {
        return std::make_shared<T>();
    }
}

template <class T>
void FinishReading(T& value) {
    if constexpr (requires { value.FinishReading(); }) value.FinishReading();
}

// Assets are shared, not owned: their references are written as Resources.h says.
template <class T>
struct JsonCodec<std::shared_ptr<T>, std::enable_if_t<!std::is_base_of_v<Asset, T>>> {
    static Json Write(const std::shared_ptr<T>& value, JsonWriter& writer) {
        return value ? WriteJsonValue<T>(*value, writer) : Json(nullptr);
    }
    static void Read(const Json& json, std::shared_ptr<T>& value, JsonReader& reader) {
        auto read = NewForReading<T>();
        ReadJsonValue<T>(json, *read, reader);
        FinishReading(*read);
        value = std::move(read);
    }
    static void WriteText(const std::shared_ptr<T>& value, JsonTextWriter& out, JsonWriter& writer) {
        if (value) {
            WriteJsonText<T>(*value, out, writer);
        } else {
            out.Null();
        }
    }
    static void ReadText(JsonTextReader& in, std::shared_ptr<T>& value, JsonReader& reader) {
        auto read = NewForReading<T>();
        ReadJsonText<T>(in, *read, reader);
        FinishReading(*read);
        value = std::move(read);
    }
};

// Written as {"x": .., "y": .., ...} ({"r", "g", "b", "a"} for colours); a missing member keeps its value.
template <detail::HasFloatComponents T>
struct JsonCodec<T> {
    using Components = detail::FloatComponents<T>;

    static Json Write(const T& value, JsonWriter& writer) {
        Json json = Json::object();
        for (std::size_t i = 0; i < Components::names.size(); ++i) {
            auto scope = writer.Field(Components::names[i]);
            json[Components::names[i]] = WriteJsonValue(value.*Components::members[i], writer);
        }
        return json;
    }
    static void Read(const Json& json, T& value, JsonReader& reader) {
        if (!json.is_object()) return reader.WrongType(json, "an object");
        for (std::size_t i = 0; i < Components::names.size(); ++i) {
            const auto found = json.find(Components::names[i]);
            if (found == json.end()) continue;
            auto scope = reader.Field(Components::names[i]);
            ReadJsonValue(*found, value.*Components::members[i], reader);
        }
    }
    static void WriteText(const T& value, JsonTextWriter& out, JsonWriter& writer) {
        out.BeginObject();
        for (std::size_t i = 0; i < Components::names.size(); ++i) {
            out.Key(Components::names[i]);
            auto scope = writer.Field(Components::names[i]);
            WriteJsonText(value.*Components::members[i], out, writer);
        }
        out.EndObject();
    }
    static void ReadText(JsonTextReader& in, T& value, JsonReader& reader) {
        unsigned seen = 0;
        std::string_view key;
        std::string scratch;
        in.BeginObject();
        while (in.NextKey(key, scratch)) {
            std::size_t i = 0;
            while (i < Components::names.size() && key != Components::names[i])
                ++i;
            if (i == Components::names.size()) {
                in.SkipValue();
                continue;
            }
            if (seen & (1u << i)) throw JsonTextGiveUp();  // a repeated key: the document keeps the last
            seen |= 1u << i;
            ReadJsonText(in, value.*Components::members[i], reader);
        }
    }
};

}  // namespace engine
