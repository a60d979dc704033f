#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/assets/JsonCodec.h"

namespace game {

// A small map that keeps its pairs in insertion order and is saved as three parallel lists:
//   {"_keyValues": [keys], "_keys": [keys], "_values": [values]}
// Reading rebuilds it from "_keys" and "_values" (the i-th key gets the i-th value; a key without a value
// gets a default value; a repeated key keeps the later value); "_keyValues" is ignored. Look-ups are linear:
// meant for a few dozen keys.
template <class K, class V>
class SerializableMap {
public:
    using Pair = std::pair<K, V>;

    bool ContainsKey(const K& key) const { return Find(key) != m_pairs.end(); }
    // nullptr when the key is absent.
    const V* TryGet(const K& key) const {
        const auto found = Find(key);
        return found == m_pairs.end() ? nullptr : &found->second;
    }
    // Adds the key at the end when absent, else replaces its value in place.
    void Set(const K& key, V value) {
        const auto found = Find(key);
        if (found == m_pairs.end()) {
            m_pairs.emplace_back(key, std::move(value));
        } else {
            found->second = std::move(value);
        }
    }
    // True when the key was present.
    bool Remove(const K& key) {
        const auto found = Find(key);
        if (found == m_pairs.end()) return false;
        m_pairs.erase(found);
        return true;
    }
    void Clear() { m_pairs.clear(); }
    std::size_t Count() const { return m_pairs.size(); }
    const std::vector<Pair>& Pairs() const { return m_pairs; }

    bool operator==(const SerializableMap&) const = default;

private:
    typename std::vector<Pair>::const_iterator Find(const K& key) const {
        return std::find_if(m_pairs.begin(), m_pairs.end(),
                            [&key](const Pair& pair) { return pair.first == key; });
    }
    typename std::vector<Pair>::iterator Find(const K& key) {
        return std::find_if(m_pairs.begin(), m_pairs.end(),
                            [&key](const Pair& pair) { return pair.first == key; });
    }

    std::vector<Pair> m_pairs;
};

}  // namespace game

template <class K, class V>
struct engine::JsonCodec<game::SerializableMap<K, V>> {
    static Json Write(const game::SerializableMap<K, V>& map, JsonWriter& writer) {
        Json keys = Json::array();
        Json values = Json::array();
        for (std::size_t i = 0; i < map.Pairs().size(); ++i) {
            const auto& [key, value] = map.Pairs()[i];
            keys.push_back(WriteJsonValue(key, writer));
            auto field = writer.Field("_values");
            auto index = writer.Index(i);
            values.push_back(WriteJsonValue(value, writer));
        }
        Json json = Json::object();
        json["_keyValues"] = keys;
        json["_keys"] = std::move(keys);
        json["_values"] = std::move(values);
        return json;
    }

    static void Read(const Json& json, game::SerializableMap<K, V>& map, JsonReader& reader) {
        if (!json.is_object()) return reader.WrongType(json, "an object");
        const Json* keys = List(json, "_keys", reader);
        const Json* values = List(json, "_values", reader);
        game::SerializableMap<K, V> read;
        for (std::size_t i = 0; keys != nullptr && i < keys->size(); ++i) {
            K key{};
            {
                auto scope = reader.Field("_keys");
                auto index = reader.Index(i);
                const int before = reader.problems();
                JsonCodec<K>::Read((*keys)[i], key, reader);
                if (reader.problems() != before) continue;
            }
            V value{};
            if (values != nullptr && i < values->size()) {
                auto scope = reader.Field("_values");
                auto index = reader.Index(i);
                ReadJsonValue((*values)[i], value, reader);
            }
            read.Set(key, std::move(value));
        }
        map = std::move(read);
    }

private:
    // The named list, or nullptr when it is missing, null (both read as empty) or not a list (reported).
    static const Json* List(const Json& json, const char* name, JsonReader& reader) {
        const auto found = json.find(name);
        if (found == json.end() || found->is_null()) return nullptr;
        if (!found->is_array()) {
            auto scope = reader.Field(name);
            reader.WrongType(*found, "a list");
            return nullptr;
        }
        return &*found;
    }
};
