/*
 * Formats the display's numbers as label text, from plain values and without touching any control.
 */
#include "game/ui/HudTexts.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace game {
namespace {

// 1234567 as "1,234,567".
std::string Grouped(long long value) {
    std::string digits = std::to_string(value);
    // Stops short of the first digit, or of a minus sign, so 123456 gives "123,456" and -123 stays
    // "-123".
    for (int at = static_cast<int>(digits.size()) - 3; at > (digits[0] == '-' ? 1 : 0); at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

}  // namespace

std::string HudTexts::Health(float percent) {
    return fmt::format("{}%", static_cast<long long>(std::nearbyint(percent)));
}

std::string HudTexts::Clock(TimeSpan clock) {
    // A negative clock reads as the start of day 1. 90061 s is 1501 minutes, hence "Day 2 01:01".
    const double seconds = std::max(clock.count(), 0.0);
    const long long minutes = static_cast<long long>(seconds / 60.0);
    const long long days = minutes / 1440;
    return fmt::format("Day {} {:02}:{:02}", Grouped(days + 1), minutes / 60 % 24, minutes % 60);
}

std::string HudTexts::Ammunition(bool ownStack, bool hasWeaponEntry, int loaded, int reserve) {
    // A thrown stack of 3 reads "3".
    if (ownStack || reserve < 0) return !hasWeaponEntry || reserve < 0 ? "∞" : std::to_string(reserve);
    return fmt::format("{} / <size=75%><voffset=0.25em>{}", loaded, reserve);
}

}  // namespace game
