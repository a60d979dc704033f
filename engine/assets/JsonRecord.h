#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/JsonCodec.h"

namespace engine {

// The saved fields of a plain record, declared once, in order, by the record itself:
//
//   struct SettingsAudio {
//       float Master = 1.0f;  // 0..1
//       static void Fields(RecordFields<SettingsAudio>& f) { f.Add("Master", &SettingsAudio::Master); }
//   };
//
// Its JSON is one object with the fields as keys, in that order (a base record's first, through Inherit).
// On reading, a missing or null key keeps the constructor's default, an unknown key is ignored, and a value
// of the wrong type is reported and keeps the default.
template <class T>
class RecordFields {
public:
    struct Field {
        std::string name;
        std::function<Json(const T&, JsonWriter&)> write;
        std::function<void(const Json&, T&, JsonReader&)> read;
        std::function<void(const T&, JsonTextWriter&, JsonWriter&)> writeText;
        std::function<void(JsonTextReader&, T&, JsonReader&)> readText;
    };

    template <class M, class C>
    RecordFields& Add(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to the record or a base of it");
        assert(!Has(name) && "a record's field names are unique");
        m_fields.push_back(Field{std::move(name),
                                 [member](const T& record, JsonWriter& writer) {
                                     return WriteJsonValue<M>(record.*member, writer);
                                 },
                                 [member](const Json& json, T& record, JsonReader& reader) {
                                     ReadJsonValue<M>(json, record.*member, reader);
                                 },
                                 [member](const T& record, JsonTextWriter& out, JsonWriter& writer) {
                                     WriteJsonText<M>(record.*member, out, writer);
                                 },
                                 [member](JsonTextReader& in, T& record, JsonReader& reader) {
                                     ReadJsonText<M>(in, record.*member, reader);
                                 }});
        return *this;
    }

    // Puts the saved fields of the base record B here, ahead of those added after.
    template <class B>
    RecordFields& Inherit();

    const std::vector<Field>& fields() const { return m_fields; }

private:
    bool Has(const std::string& name) const {
        for (const Field& field : m_fields) {
            if (field.name == name) return true;
        }
        return false;
    }

    std::vector<Field> m_fields;
};

template <class T>
concept JsonRecord = requires(RecordFields<T>& fields) {
    T::Fields(fields);
};

// The record's field table, built on first use.
template <JsonRecord T>
const RecordFields<T>& RecordFieldsOf() {
    static const RecordFields<T> table = [] {
        RecordFields<T> fields;
        T::Fields(fields);
        return fields;
    }();
    return table;
}

template <class T>
template <class B>
RecordFields<T>& RecordFields<T>::Inherit() {
    static_assert(std::is_base_of_v<B, T>, "Inherit names a base record");
    for (const auto& field : RecordFieldsOf<B>().fields()) {
        assert(!Has(field.name) && "a record's field names are unique");
        m_fields.push_back(Field{
            field.name,
            [write = field.write](const T& record, JsonWriter& writer) { return write(record, writer); },
            [read = field.read](const Json& json, T& record, JsonReader& reader) {
                read(json, record, reader);
            },
            [write = field.writeText](const T& record, JsonTextWriter& out, JsonWriter& writer) {
                write(record, out, writer);
            },
            [read = field.readText](JsonTextReader& in, T& record, JsonReader& reader) {
                read(in, record, reader);
            }});
    }
    return *this;
}

template <JsonRecord T>
struct JsonCodec<T> {
    static Json Write(const T& record, JsonWriter& writer) {
        Json json = Json::object();
        for (const auto& field : RecordFieldsOf<T>().fields()) {
            auto scope = writer.Field(field.name);
            json[field.name] = field.write(record, writer);
        }
        return json;
    }
    static void Read(const Json& json, T& record, JsonReader& reader) {
        if (!json.is_object()) return reader.WrongType(json, "an object");
        for (const auto& field : RecordFieldsOf<T>().fields()) {
            const auto found = json.find(field.name);
            if (found == json.end() || found->is_null()) continue;
            auto scope = reader.Field(field.name);
            field.read(*found, record, reader);
        }
    }
    static void WriteText(const T& record, JsonTextWriter& out, JsonWriter& writer) {
        out.BeginObject();
        for (const auto& field : RecordFieldsOf<T>().fields()) {
            out.Key(field.name);
            auto scope = writer.Field(field.name);
            field.writeText(record, out, writer);
        }
        out.EndObject();
    }
    // Keys are looked for in field order first, the order they are written in.
    static void ReadText(JsonTextReader& in, T& record, JsonReader& reader) {
        const auto& fields = RecordFieldsOf<T>().fields();
        if (fields.size() > 64) throw JsonTextGiveUp();  // more than `seen` holds; left to Read
        std::uint64_t seen = 0;
        std::size_t next = 0;
        std::string_view key;
        std::string scratch;
        in.BeginObject();
        while (in.NextKey(key, scratch)) {
            std::size_t i = next < fields.size() && fields[next].name == key ? next : FindField(fields, key);
            if (i == fields.size()) {
                in.SkipValue();
                continue;
            }
            const std::uint64_t bit = std::uint64_t{1} << i;
            if (seen & bit) throw JsonTextGiveUp();  // a repeated key: the document keeps the last
            seen |= bit;
            next = i + 1;
            fields[i].readText(in, record, reader);
        }
    }

private:
    template <class Fields>
    static std::size_t FindField(const Fields& fields, std::string_view key) {
        std::size_t i = 0;
        while (i < fields.size() && fields[i].name != key)
            ++i;
        return i;
    }
};

}  // namespace engine

// Plain records in component fields: the component registry reads and writes those through nlohmann-json,
// which comes here. Problems are reported through the current ScopedJsonReader.
template <engine::JsonRecord T>
struct nlohmann::adl_serializer<T, void> {
    template <class AnyJson>
    static void from_json(const AnyJson& json, T& record) {
        engine::JsonReader fallback("JSON");
        engine::JsonReader* current = engine::ScopedJsonReader::Current();
        engine::ReadJsonValue(engine::Json(json), record, current ? *current : fallback);
    }
    template <class AnyJson>
    static void to_json(AnyJson& json, const T& record) {
        engine::JsonWriter writer("JSON");
        json = AnyJson(engine::WriteJsonValue(record, writer));
    }
};
