#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

namespace engine {

// Colours in authored fields: {"r": .., "g": .., "b": .., "a": ..}; a missing key keeps that channel.
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& v, Color& out, FieldReader&) {
        return detail::ReadFloats(v, {{"r", &out.r}, {"g", &out.g}, {"b", &out.b}, {"a", &out.a}});
    }
    static nlohmann::json Write(const Color& in, FieldWriter&) {
        return {{"r", in.r}, {"g", in.g}, {"b", in.b}, {"a", in.a}};
    }
    static void Copy(const Color& from, Color& to, const ObjectRemap&) { to = from; }
};

// Boxes: {"center": {x, y, z}, "extents": {x, y, z}} (half sizes); a missing key keeps that part.
template <>
struct FieldCodec<Bounds> {
    static bool Read(const nlohmann::json& v, Bounds& out, FieldReader& reader) {
        if (!v.is_object()) return false;
        Bounds read = out;
        if (const auto it = v.find("center");
            it != v.end() && !FieldCodec<Vector3>::Read(*it, read.center, reader)) {
            return false;
        }
        if (const auto it = v.find("extents");
            it != v.end() && !FieldCodec<Vector3>::Read(*it, read.extents, reader)) {
            return false;
        }
        out = read;
        return true;
    }
    static nlohmann::json Write(const Bounds& in, FieldWriter& writer) {
        return {{"center", FieldCodec<Vector3>::Write(in.center, writer)},
                {"extents", FieldCodec<Vector3>::Write(in.extents, writer)}};
    }
    static void Copy(const Bounds& from, Bounds& to, const ObjectRemap&) { to = from; }
};

}  // namespace engine
