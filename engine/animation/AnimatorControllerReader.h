#pragma once

#include <memory>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Json.h"

namespace engine {

// Builds a controller from its JSON form (the format is described in AnimatorControllerReader.cpp). Content
// is outside input: each bad entry is logged with the file, the layer, the state and the field, and is
// skipped or takes its default. nullptr (logged) only when the root is not an object.
std::shared_ptr<AnimatorController> ReadAnimatorController(const Json& root, std::string_view file);

}  // namespace engine
