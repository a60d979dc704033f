#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertyAccessors.h"

namespace engine {

class Texture;

// Per-renderer overrides of material values, applied on top of every material of the renderer that holds a
// copy (Renderer::SetPropertyBlock); the materials themselves stay as they are.
class MaterialPropertyBlock : public ShaderPropertyAccessors {
public:
    bool isEmpty() const { return m_properties.empty(); }
    void Clear() { m_properties.Clear(); }
};

}  // namespace engine
