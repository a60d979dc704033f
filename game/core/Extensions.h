#pragma once

#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/SeededRandom.h"
#include "engine/math/Vector3.h"
#include "game/core/EnumEntry.h"
#include "game/core/IHashCodeVersion.h"
#include "game/core/ISceneObjectTransform.h"
#include "game/core/StableHash.h"

namespace game {

// Stateless helpers shared by every subsystem. Angles are in degrees unless a name says radians; distances in
// metres. Nothing here allocates unless it returns a new container.
struct Extensions {
    // What the normalising operations return for degenerate input.
    static constexpr engine::Vector3 zero{0.0f, 0.0f, 0.0f};

    // Angles and rotations.

    // A rotation about the vertical axis only, by euler.y.
    static engine::Quaternion PlainRotation(const engine::Vector3& euler);
    // angle, min and max each wrapped into (-180, 180], then angle clamped to [min, max] (min wins when they
    // cross). A non-finite value is left as it is.
    static float ClampAngle(float angle, float min, float max);
    // Into (0, 360] from above and [0, 360) from below: 720 gives 360, -30 gives 330. Non-finite stays.
    static float NormalizeAngle(float angle);
    // Per component: the shortest way round, at most maxDelta.
    static engine::Vector3 MoveTowardsAngle(const engine::Vector3& current, const engine::Vector3& target,
                                            float maxDelta);
    // Smooths each Euler angle the short way round; velocity (degrees per second per axis) is kept by the
    // caller and reset when it is NaN.
    static engine::Quaternion SmoothDampQuaternion(const engine::Quaternion& current,
                                                   const engine::Quaternion& target,
                                                   engine::Vector3& velocity, float smoothTime,
                                                   float maxSpeed, float deltaTime);
    // The rotation's angle limited to [-maxAngle, maxAngle] about its own axis.
    static engine::Quaternion ClampRotation(const engine::Quaternion& rotation, float maxAngle);
    // The rotation in the w = 1 form with its angle about one axis (0 x, 1 y, 2 z, 3 w) clamped to [min,
    // max]. A rotation with w = 0 (a half turn) has no such form and is returned unchanged. Throws
    // std::out_of_range "Invalid Quaternion index!" for an index outside 0..3.
    static engine::Quaternion ClampRotationAroundAxis(const engine::Quaternion& rotation, int axis, float min,
                                                      float max);
    // Orthonormalises forward and up in place (an axis shorter than 0.00001 becomes zero) and returns the
    // rotation that looks along forward with up in the plane of the two.
    static engine::Quaternion LookRotation(engine::Vector3& forward);
    static engine::Quaternion LookRotation(engine::Vector3& forward, engine::Vector3& up);
    static float ToDegrees(float radians) { return radians * 57.29578f; }
    static float ToRadians(float degrees) { return degrees * 0.01745329f; }

    // Vectors.

    static engine::Vector3 Planar(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
    static engine::Vector3 Plain(const engine::Vector3& v) { return {0.0f, v.y, 0.0f}; }
    // The point distance away from point on the ground plane, at headingRadians from +x towards +z.
    static engine::Vector3 Ray(const engine::Vector3& point, float headingRadians, float distance);
    static engine::Vector3 Cross(const engine::Vector3& a, const engine::Vector3& b) {
        return engine::Vector3::Cross(a, b);
    }
    static float Magnitude(const engine::Vector3& v) { return v.Magnitude(); }
    static engine::Vector3 Copy(const engine::Vector3& v) { return v; }
    // Unit length, or zero when the length is 0.00001 or less.
    static engine::Vector3 Normalize(const engine::Vector3& v);
    // v shortened to length value when longer.
    static engine::Vector3 Limit(const engine::Vector3& v, float value);
    // No NaN component (infinite ones pass).
    static bool IsValid(const engine::Vector3& v);
    static bool IsEmpty(const engine::Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
    static bool IsEmpty2D(const engine::Vector3& v) { return v.x == 0.0f && v.z == 0.0f; }
    static float Distance(const engine::Vector3& a, const engine::Vector3& b);
    static float DistanceSquared(const engine::Vector3& a, const engine::Vector3& b);
    // Over x and z only.
    static float Distance2d(const engine::Vector3& a, const engine::Vector3& b);
    static float Distance2dSquared(const engine::Vector3& a, const engine::Vector3& b);
    static float Distance(const ISceneObjectTransform& a, const ISceneObjectTransform& b);
    static float Distance(const ISceneObjectTransform& a, const engine::Vector3& point);
    // True when point lies strictly within angle of the object's forward. An object standing on the point
    // faces it for any angle above 0.
    static bool IsFacing(const ISceneObjectTransform& object, const engine::Vector3& point, float angle);
    static bool IsFacing(const ISceneObjectTransform& object, const ISceneObjectTransform& other,
                         float angle);
    static bool IsFacing(const ISceneObjectTransform& object, const ISceneObjectTransform& other);

    // Flags, arrays and enumerations.

    // Every bit of value is set in variable; value 0 is always contained.
    template <class T>
    static bool HasFlag(T variable, T value) {
        const std::uint64_t bits = AsBits(value);
        return (AsBits(variable) & bits) == bits;
    }
    // HasFlag(value, f) for at least one f of flags, in order; false for none.
    template <class T, class Flags>
    static bool HasAnyFlag(T value, const Flags& flags) {
        for (const T& flag : flags) {
            if (HasFlag(value, flag)) return true;
        }
        return false;
    }

    // A new array: the old elements, then the item.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, const T& item) {
        std::vector<T> result;
        result.reserve(array.size() + 1);
        result.insert(result.end(), array.begin(), array.end());
        result.push_back(item);
        return result;
    }
    // A new array: both arrays' elements in order.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, const std::vector<T>& items) {
        std::vector<T> result;
        result.reserve(array.size() + items.size());
        result.insert(result.end(), array.begin(), array.end());
        result.insert(result.end(), items.begin(), items.end());
        return result;
    }

    // For each position from first to last, swaps it with a position drawn from the whole array: with the
    // engine random, or with the caller's seeded generator (so a seed repeats the order).
    template <std::ranges::random_access_range R>
    static void Shuffle(R&& array) {
        ShuffleWith(array, [](int length) { return engine::Random::Range(0, length); });
    }
    template <std::ranges::random_access_range R>
    static void Shuffle(R&& array, engine::SeededRandom& random) {
        ShuffleWith(array, [&random](int length) { return random.Next(0, length); });
    }

    // In-place exchange sort, ascending, not stable: for each position p, each later j is swapped in when the
    // comparer finds p greater than j. comparer is an object with int Compare(a, b), or a callable (a, b) ->
    // int.
    template <std::ranges::random_access_range R, class Comparer>
    static void Sort(R&& array, const Comparer& comparer) {
        const auto length = std::ranges::size(array);
        for (std::size_t p = 0; p < length; ++p) {
            for (std::size_t j = p + 1; j < length; ++j) {
                if (CompareWith(comparer, array[p], array[j]) > 0) std::swap(array[p], array[j]);
            }
        }
    }

    // Every member of E in declaration order with its name, "_" read as " ". E declares EnumEntries
    // (EnumEntry.h).
    template <class E>
    static std::vector<std::pair<E, std::string>> GetEnumDescription() {
        std::vector<std::pair<E, std::string>> table;
        for (const EnumEntry<E>& entry : EnumEntries(E{})) {
            std::string name(entry.name);
            for (char& c : name) {
                if (c == '_') c = ' ';
            }
            table.emplace_back(entry.value, std::move(name));
        }
        return table;
    }
    // The annotation of type A on the member named like value, or none (EnumEntry.h).
    template <class A, class E>
    static std::optional<A> GetAttribute(E value) {
        if constexpr (requires { EnumAttribute(value, std::type_identity<A>{}); }) {
            return EnumAttribute(value, std::type_identity<A>{});
        } else {
            return std::nullopt;
        }
    }

    // XOR of GetHashCodeWithVersion(version) over the items (references or pointers to IHashCodeVersion; a
    // null pointer adds nothing); 0 for none.
    template <class Items>
    requires std::ranges::input_range<Items>
    static int GetOrderIndependentHashCode(const Items& items, int version) {
        int hash = 0;
        for (const auto& item : items) {
            if (const IHashCodeVersion* record = AsHashCodeVersion(item))
                hash ^= record->GetHashCodeWithVersion(version);
        }
        return hash;
    }
    // XOR of each element's StableHash; 0 for none. Equal pairs cancel.
    template <class Items>
    requires std::ranges::input_range<Items>
    static int GetOrderIndependentHashCode(const Items& items) {
        int hash = 0;
        for (const auto& item : items)
            hash ^= StableHash(item);
        return hash;
    }

private:
    template <class T>
    static std::uint64_t AsBits(T value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<std::uint64_t>(static_cast<std::underlying_type_t<T>>(value));
        } else {
            return static_cast<std::uint64_t>(value);
        }
    }

    template <class R, class Draw>
    static void ShuffleWith(R& array, Draw draw) {
        const int length = static_cast<int>(std::ranges::size(array));
        for (int i = 0; i < length; ++i)
            std::swap(array[i], array[draw(length)]);
    }

    template <class Comparer, class T>
    static int CompareWith(const Comparer& comparer, const T& a, const T& b) {
        if constexpr (requires { comparer.Compare(a, b); }) {
            return comparer.Compare(a, b);
        } else {
            return comparer(a, b);
        }
    }

    template <class Item>
    static const IHashCodeVersion* AsHashCodeVersion(const Item& item) {
        if constexpr (std::is_base_of_v<IHashCodeVersion, Item>) {
            return &item;
        } else {
            return item ? &*item : nullptr;
        }
    }
};

}  // namespace game
