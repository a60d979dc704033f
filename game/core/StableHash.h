#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/math/Hash.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// The default hash of a saved value, the same on every run and build (never std::hash):
// - a record: its own `int GetHashCode() const`;
// - bool 1 or 0; an enum or an integer of up to 32 bits by its value; a 64-bit integer as low ^ high word;
// - a float by engine::Hash::Float; a text by the stable text hash; a vector or rotation by engine::Hash;
// - a pointer or smart pointer by what it points to, 0 when empty.
template <class T>
int StableHash(const T& value) {
    if constexpr (requires { value.GetHashCode(); }) {
        return static_cast<int>(value.GetHashCode());
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
        return StableHash(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && sizeof(T) > 4) {
        const auto bits = static_cast<std::uint64_t>(value);
        return static_cast<int>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::Hash::Float(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return engine::Hash::Text(value);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return engine::Hash::Vector(value);
    } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
        return engine::Hash::Rotation(value);
    } else if constexpr (requires {
                             *value;
                             static_cast<bool>(value);
                         }) {
        return value ? StableHash(*value) : 0;
    } else {
        static_assert(sizeof(T) == 0, "give the record an int GetHashCode() const built on StableHash");
    }
}

}  // namespace game
