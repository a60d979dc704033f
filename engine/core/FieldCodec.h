#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/FieldContext.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/detail/EnumeratorSet.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// How one member type goes to and from the JSON value of a field, and how it is copied for live copies.
// Read returns false when the value has the wrong kind or is out of the type's range (the caller logs it and
// keeps the member).
// Specialised below for numbers, bools, enums (as numbers), texts, vectors, rotations, colours, boxes,
// curves, object references (T* and Handle<T>), asset references (std::shared_ptr<T>), std::vector of any of
// them and shared lists of them; other types go through nlohmann-json's to_json / from_json.
template <class T, class Enable = void>
struct FieldCodec {
    static bool Read(const nlohmann::json& value, T& out, FieldReader&) {
        try {
            T parsed = out;
            value.get_to(parsed);
            out = std::move(parsed);
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
    static nlohmann::json Write(const T& in, FieldWriter&) { return nlohmann::json(in); }
    static void Copy(const T& from, T& to, const ObjectRemap&) { to = from; }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& value, bool& out, FieldReader&) {
        if (value.is_boolean()) {
            out = value.get<bool>();
        } else if (value.is_number_integer()) {
            out = value.get<long long>() != 0;
        } else {
            return false;
        }
        return true;
    }
    static nlohmann::json Write(bool in, FieldWriter&) { return in; }
    static void Copy(bool from, bool& to, const ObjectRemap&) { to = from; }
};

namespace detail {
// Whether a JSON number (or bool) is one T holds as it stands: an integer within T's limits, a finite
// value within a float type's range.
template <class T>
bool HoldsNumber(const nlohmann::json& value) {
    if (value.is_boolean()) return true;
    if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) return std::in_range<T>(value.get<std::uint64_t>());
        return value.is_number_integer() && std::in_range<T>(value.get<std::int64_t>());
    } else {
        if (!value.is_number()) return false;
        const double number = value.get<double>();
        return std::isfinite(number) &&
               std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max());
    }
}
}  // namespace detail

// A number outside what T holds (an integer beyond its limits, a fraction for an integer, an overflowing
// or non-finite float) is refused like a value of the wrong kind.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& value, T& out, FieldReader&) {
        if (!detail::HoldsNumber<T>(value)) return false;
        out = value.get<T>();
        return true;
    }
    static nlohmann::json Write(T in, FieldWriter&) { return in; }
    static void Copy(T from, T& to, const ObjectRemap&) { to = from; }
};

// An integer naming one of T's enumerators (or, for a flag set, a combination of them); any other is refused.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static bool Read(const nlohmann::json& value, T& out, FieldReader&) {
        if (value.is_boolean() || !detail::HoldsNumber<Underlying>(value)) return false;
        const Underlying number = value.get<Underlying>();
        if (!detail::EnumeratorSet<T>::Holds(static_cast<long long>(number))) return false;
        out = static_cast<T>(number);
        return true;
    }
    static nlohmann::json Write(T in, FieldWriter&) { return static_cast<Underlying>(in); }
    static void Copy(T from, T& to, const ObjectRemap&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& value, std::string& out, FieldReader&) {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
        return true;
    }
    static nlohmann::json Write(const std::string& in, FieldWriter&) { return in; }
    static void Copy(const std::string& from, std::string& to, const ObjectRemap&) { to = from; }
};

namespace detail {
// Reads the named float components of a JSON object into `target` (missing keys keep their value).
bool ReadFloats(const nlohmann::json& value, std::initializer_list<std::pair<const char*, float*>> parts);
}  // namespace detail

// {"x": .., "y": .., ...}; a missing key keeps that component.
template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& v, Vector2& out, FieldReader&) {
        return detail::ReadFloats(v, {{"x", &out.x}, {"y", &out.y}});
    }
    static nlohmann::json Write(const Vector2& in, FieldWriter&) { return {{"x", in.x}, {"y", in.y}}; }
    static void Copy(const Vector2& from, Vector2& to, const ObjectRemap&) { to = from; }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& v, Vector3& out, FieldReader&) {
        return detail::ReadFloats(v, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}});
    }
    static nlohmann::json Write(const Vector3& in, FieldWriter&) {
        return {{"x", in.x}, {"y", in.y}, {"z", in.z}};
    }
    static void Copy(const Vector3& from, Vector3& to, const ObjectRemap&) { to = from; }
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(const nlohmann::json& v, Vector4& out, FieldReader&) {
        return detail::ReadFloats(v, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}, {"w", &out.w}});
    }
    static nlohmann::json Write(const Vector4& in, FieldWriter&) {
        return {{"x", in.x}, {"y", in.y}, {"z", in.z}, {"w", in.w}};
    }
    static void Copy(const Vector4& from, Vector4& to, const ObjectRemap&) { to = from; }
};
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const nlohmann::json& v, Quaternion& out, FieldReader&) {
        return detail::ReadFloats(v, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}, {"w", &out.w}});
    }
    static nlohmann::json Write(const Quaternion& in, FieldWriter&) {
        return {{"x", in.x}, {"y", in.y}, {"z", in.z}, {"w", in.w}};
    }
    static void Copy(const Quaternion& from, Quaternion& to, const ObjectRemap&) { to = from; }
};

// {"r": .., "g": .., "b": .., "a": ..}, as saved records write colours; a missing key keeps that channel.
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

// {"center": {x, y, z}, "extents": {x, y, z}} (half sizes); a missing key keeps that part.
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

// [{"time": .., "value": .., "inTangent": .., "outTangent": ..}, ...]: the keys in any order (the curve sorts
// them); a missing slope is flat. A key that is no such object, or two keys at one time, fail the read.
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const nlohmann::json& value, AnimationCurve& out, FieldReader&) {
        if (!value.is_array()) return false;
        AnimationCurve read;
        for (const nlohmann::json& entry : value) {
            Keyframe key;
            if (!detail::ReadFloats(entry, {{"time", &key.time},
                                            {"value", &key.value},
                                            {"inTangent", &key.inTangent},
                                            {"outTangent", &key.outTangent}}) ||
                !entry.contains("time") || read.AddKey(key) < 0) {
                return false;
            }
        }
        out = std::move(read);
        return true;
    }
    static nlohmann::json Write(const AnimationCurve& in, FieldWriter&) {
        nlohmann::json keys = nlohmann::json::array();
        for (const Keyframe& key : in.keys())
            keys.push_back({{"time", key.time},
                            {"value", key.value},
                            {"inTangent", key.inTangent},
                            {"outTangent", key.outTangent}});
        return keys;
    }
    static void Copy(const AnimationCurve& from, AnimationCurve& to, const ObjectRemap&) { to = from; }
};

namespace detail {
template <class T>
T* CastReference(Object* object) {
    if (object == nullptr) return nullptr;
    return dynamic_cast<T*>(object);
}
template <class T>
T* Remapped(T* original, const ObjectRemap& remap) {
    const Object* base = dynamic_cast<const Object*>(original);
    if (base == nullptr) return original;
    auto it = remap.find(base);
    return it == remap.end() ? original : dynamic_cast<T*>(it->second);
}
}  // namespace detail

// A reference to an object or component (or an interface of one) of the same file.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_polymorphic_v<T>>> {
    static bool Read(const nlohmann::json& value, T*& out, FieldReader& reader) {
        Object* object = reader.ResolveObject(value);
        out = detail::CastReference<T>(object);
        return object == nullptr || out != nullptr;
    }
    static nlohmann::json Write(T* in, FieldWriter& writer) {
        const Object* object = dynamic_cast<const Object*>(in);
        return object == nullptr ? nlohmann::json() : writer.WriteObject(*object);
    }
    static void Copy(T* from, T*& to, const ObjectRemap& remap) { to = detail::Remapped(from, remap); }
};

template <class T>
struct FieldCodec<Handle<T>> {
    static bool Read(const nlohmann::json& value, Handle<T>& out, FieldReader& reader) {
        T* target = nullptr;
        if (!FieldCodec<T*>::Read(value, target, reader)) return false;
        out = Handle<T>(target);
        return true;
    }
    static nlohmann::json Write(const Handle<T>& in, FieldWriter& writer) {
        return FieldCodec<T*>::Write(in.Get(), writer);
    }
    static void Copy(const Handle<T>& from, Handle<T>& to, const ObjectRemap& remap) {
        to = Handle<T>(detail::Remapped(from.Get(), remap));
    }
};

// A shared asset, by whatever reference the file uses (a path for content files).
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static bool Read(const nlohmann::json& value, std::shared_ptr<T>& out, FieldReader& reader) {
        std::shared_ptr<Asset> asset = reader.ResolveAsset(value, typeid(T));
        out = std::dynamic_pointer_cast<T>(asset);
        return asset == nullptr || out != nullptr;
    }
    static nlohmann::json Write(const std::shared_ptr<T>& in, FieldWriter& writer) {
        return in == nullptr ? nlohmann::json() : writer.WriteAsset(*in);
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const ObjectRemap&) {
        to = from;
    }
};

// A JSON array; an element of the wrong kind fails the whole read (the member keeps its value).
template <class E>
struct FieldCodec<std::vector<E>> {
    static bool Read(const nlohmann::json& value, std::vector<E>& out, FieldReader& reader) {
        if (!value.is_array()) return false;
        std::vector<E> parsed(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i].is_null()) continue;
            if (!FieldCodec<E>::Read(value[i], parsed[i], reader)) return false;
        }
        out = std::move(parsed);
        return true;
    }
    static nlohmann::json Write(const std::vector<E>& in, FieldWriter& writer) {
        nlohmann::json array = nlohmann::json::array();
        for (const E& element : in)
            array.push_back(FieldCodec<E>::Write(element, writer));
        return array;
    }
    static void Copy(const std::vector<E>& from, std::vector<E>& to, const ObjectRemap& remap) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldCodec<E>::Copy(from[i], to[i], remap);
    }
};

// A list held by a shared pointer (a getter can hand out the list itself): read into the list in place
// (made when there is none), written as the array, or null without a list. A live copy gets a list of
// its own.
template <class E>
struct FieldCodec<std::shared_ptr<std::vector<E>>> {
    using List = std::vector<E>;
    static bool Read(const nlohmann::json& value, std::shared_ptr<List>& out, FieldReader& reader) {
        List parsed;
        if (!FieldCodec<List>::Read(value, parsed, reader)) return false;
        if (out == nullptr) {
            out = std::make_shared<List>(std::move(parsed));
        } else {
            *out = std::move(parsed);
        }
        return true;
    }
    static nlohmann::json Write(const std::shared_ptr<List>& in, FieldWriter& writer) {
        return in == nullptr ? nlohmann::json() : FieldCodec<List>::Write(*in, writer);
    }
    static void Copy(const std::shared_ptr<List>& from, std::shared_ptr<List>& to, const ObjectRemap& remap) {
        if (from == nullptr) {
            to = nullptr;
            return;
        }
        to = std::make_shared<List>();
        FieldCodec<List>::Copy(*from, *to, remap);
    }
};

}  // namespace engine
