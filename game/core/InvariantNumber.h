#pragma once

#include <string>

namespace game {

// `value` in its shortest round-trip form, independent of the locale: 10, 0.5, 1e+20.
std::string InvariantNumber(float value);

}  // namespace game
