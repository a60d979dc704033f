#pragma once

#include <memory>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Asset.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// A picture for UI images, named by its asset name (its resource path or atlas entry): its size in pixels
// and, for sliced drawing, the border in pixels (x left, y bottom, z right, w top) that keeps its size while
// the middle stretches. Shared by the images that show it.
class Sprite final : public Asset {
public:
    Vector2 size;
    Vector4 border;
    Vector2 pivot{0.5f, 0.5f};
    std::shared_ptr<const Texture> texture;  // nullptr: drawn as a plain rectangle

    // The JSON form in content/: "size" and "pivot" ({"x", "y"}), "border" ({"x", "y", "z", "w"}), "texture"
    // (the path of a Texture2D); every key optional, a missing texture reported through `reader`.
    static std::shared_ptr<Sprite> FromJson(const Json& json, JsonReader& reader);
};

}  // namespace engine
