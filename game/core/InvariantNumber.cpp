/*
 * Formats with std::to_chars, which ignores the locale; the longest shortest-form float fits the
 * 32 characters, so "0" is only a fallback.
 */
#include "game/core/InvariantNumber.h"

#include <charconv>

namespace game {

std::string InvariantNumber(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace game
