#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/JsonCodec.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

// A curve in an asset, as in a scene: [{"time": .., "value": .., "inTangent": .., "outTangent": ..}, ...],
// the keys in any order; a missing slope is flat. A key without a time, or two keys at one time, are reported
// and the curve keeps its value.
template <>
struct JsonCodec<AnimationCurve> {
    static Json Write(const AnimationCurve& value, JsonWriter&) {
        Json keys = Json::array();
        for (const Keyframe& key : value.keys())
            keys.push_back({{"time", key.time},
                            {"value", key.value},
                            {"inTangent", key.inTangent},
                            {"outTangent", key.outTangent}});
        return keys;
    }
    static void Read(const Json& json, AnimationCurve& value, JsonReader& reader) {
        if (!json.is_array()) return reader.WrongType(json, "a list of keys");
        std::vector<Keyframe> keys;
        for (const Json& entry : json) {
            Keyframe key;
            bool read = entry.is_object() && entry.contains("time");
            for (auto [name, out] :
                 {std::pair{"time", &key.time}, std::pair{"value", &key.value},
                  std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
                const auto found = read ? entry.find(name) : entry.end();
                if (found == entry.end()) continue;
                const std::optional<double> number = detail::ReadJsonNumber(*found, reader);
                if (number) *out = static_cast<float>(*number);
                read = read && number.has_value() && std::isfinite(*out);
            }
            const bool repeated = std::any_of(
                keys.begin(), keys.end(), [&key](const Keyframe& other) { return other.time == key.time; });
            if (!read || repeated)
                return reader.Problem(
                    "a curve key is not {time, value, inTangent, outTangent} at a time of its own",
                    "keeping the curve");
            keys.push_back(key);
        }
        value = AnimationCurve(std::move(keys));
    }
};

}  // namespace engine
