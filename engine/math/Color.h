/*
 * Defines a float color for arithmetic and an 8-bit one, with implicit conversions both ways. The
 * float operators work channel by channel, alpha included, and clamp nothing, so values may leave
 * [0, 1] until a conversion to Color32 clamps them. That conversion also rounds, so going to bytes
 * and back can change a color slightly.
 */
#pragma once

#include <cstdint>

namespace engine {

// Named ahead because Color's converting constructor takes a Color32, which is defined further
// down.
struct Color32;

// Linear RGBA, each channel nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    // Leaving alpha out gives an opaque color.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel divided by 255; the two forms convert freely.
    Color(const Color32& c);

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Not pure red plus green: the green and blue values are 235 / 255 and 4 / 255.
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    // t outside [0, 1] extrapolates: a channel going from 0 to 1 reaches 2 at t = 2.
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    // Perceived brightness of the RGB channels.
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// Alpha is summed too, so two opaque colors give an alpha of 2.
constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// White leaves the other color unchanged, and alphas multiply: 0.5 and 0.5 give 0.25.
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
constexpr Color operator*(float s, const Color& x) {
    return x * s;
}
constexpr Color operator/(const Color& x, float s) {
    return {x.r / s, x.g / s, x.b / s, x.a / s};
}
// Approximate, like the vectors: the squared channel difference is below 1e-10.
bool operator==(const Color& x, const Color& y);
inline bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

// 8-bit RGBA.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    // Alpha has no default here, unlike in Color.
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1], times 255, rounded.
    Color32(const Color& c);

    // t clamped to [0, 1]; channels rounded.
    static Color32 Lerp(const Color32& a, const Color32& b, float t);
};

// Exact on each channel, without the tolerance that Color's comparison has.
constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) {
    return !(x == y);
}

}  // namespace engine
