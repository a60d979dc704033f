/*
 * Converts between float and 8-bit colors and blends both, clamping first wherever a result must
 * fit a byte.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

uint8_t ToByte(float channel) {
    // lround takes halves away from zero: 0.5 becomes 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return a + (b - a) * t;
}

bool operator==(const Color& x, const Color& y) {
    const Color d = x - y;
    // A lone differing channel must be off by less than about 1e-5 to count as equal.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
    // With t in [0, 1] each channel stays between its two ends, so the rounded result fits a byte.
    t = Mathf::Clamp01(t);
    const auto channel = [t](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(std::lround(Mathf::LerpUnclamped(from, to, t)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace engine
