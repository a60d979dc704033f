#pragma once

#include <string>
#include <vector>

#include "engine/render/ShaderKeywords.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// One full-screen draw, as recorded: what went in and out, and the material's state at the moment of the
// draw.
struct BlitRecord {
    const Texture* source = nullptr;
    const RenderTexture* destination = nullptr;  // nullptr: the screen
    std::string material;                        // the material's name; empty for a plain copy
    std::string shader;
    int pass = -1;
    ShaderProperties properties;  // the material's values
    ShaderKeywords keywords;      // the material's keywords and the global ones
};

struct Graphics {
    // Draws `source` over all of `destination` (nullptr: the screen) through `material`'s pass (-1: every
    // pass; no material: a plain copy). Headless this records the draw; the destination counts as created.
    static void Blit(const Texture* source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = -1);
    // The draws of the current frame, in order; emptied as each Render phase begins.
    static const std::vector<BlitRecord>& FrameBlits();
    static void BeginFrame();
};

}  // namespace engine
