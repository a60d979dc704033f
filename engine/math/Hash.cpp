/*
 * Turns floats, vectors and texts into stable 32-bit ints: vector and rotation hashes combine
 * Float of each component, and TemplateIdentity runs through Identity to Text.
 */
#include "engine/math/Hash.h"

#include <bit>
#include <cmath>
#include <string>

namespace engine {

int Hash::Float(float value) {
    // Also catches -0, which compares equal to 0 but has the sign bit set.
    if (value == 0.0f) return 0;
    // Every NaN hashes as the bits of +infinity, the value the save format fixes.
    if (std::isnan(value)) return 0x7F800000;
    return std::bit_cast<int>(value);
}

int Hash::Vector(const Vector3& value) {
    return Float(value.x) ^ ShiftLeft(Float(value.y), 2) ^ (Float(value.z) >> 2);
}

int Hash::Rotation(const Quaternion& value) {
    return Float(value.x) ^ ShiftLeft(Float(value.y), 2) ^ (Float(value.z) >> 2) ^ (Float(value.w) >> 1);
}

int Hash::Text(std::string_view utf8) {
    uint32_t hash = 0x811c9dc5u;
    for (const char c : utf8) {
        // Where char is signed, a byte above 127 would otherwise sign-extend into the upper bits
        // and change the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x01000193u;
    }
    return static_cast<int>(hash);
}

int Hash::Identity(std::string_view utf8) {
    const int id = Text(utf8) & 0x7fffffff;
    return id == 0 ? 1 : id;
}

int Hash::TemplateIdentity(std::string_view templateId) {
    std::string lower(templateId);
    for (char& c : lower) {
        // Bytes of multi-byte UTF-8 characters are all above 127, so they pass unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return Identity(lower);
}

}  // namespace engine
