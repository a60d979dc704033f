#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The hashes of saved or compared records: the same value on every run, build and machine. Never std::hash.
struct Hash {
    // The float's IEEE bits as a signed int; -0 hashes as 0, and every NaN as one value.
    static int Float(float value);
    // Float(x) ^ Float(y) << 2 ^ Float(z) >> 2 (arithmetic shift).
    static int Vector(const Vector3& value);
    // As Vector over x, y, z, then ^ Float(w) >> 1.
    static int Rotation(const Quaternion& value);
    // 32-bit FNV-1a over the UTF-8 bytes, as a signed int ("" gives 0x811c9dc5).
    static int Text(std::string_view utf8);
    // A positive id from a text: Text(utf8) with the top bit cleared, 0 read as 1. Never equals an object's
    // instance id (those are negative).
    static int Identity(std::string_view utf8);
    // The run-time identity of a template: Identity of its id in lower case (ASCII letters folded).
    static int TemplateIdentity(std::string_view templateId);

    // Two's-complement wrapping arithmetic, done on unsigned values so no signed overflow occurs.
    static constexpr int Add(int a, int b) {
        return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static constexpr int Multiply(int a, int b) {
        return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
    // Left shift without a signed overflow.
    static constexpr int ShiftLeft(int value, int bits) {
        return static_cast<int>(static_cast<uint32_t>(value) << bits);
    }
};

}  // namespace engine
