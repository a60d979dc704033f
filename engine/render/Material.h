#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderKeywords.h"
#include "engine/render/ShaderPropertyAccessors.h"

namespace engine {

class Texture;

// A shader with its property values and keywords. Materials are shared by every renderer that holds them;
// Renderer::material() gives a renderer its own copy. Reads of unset properties follow ShaderProperties.
class Material : public Asset, public ShaderPropertyAccessors {
public:
    using ShaderPropertyAccessors::SetColor;

    // A null shader is logged and replaced by "Hidden/InternalErrorShader".
    explicit Material(Shader* shader);
    // A copy of `source`: shader, name, values, keywords, render queue and instancing; no content path.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    Shader& shader() const { return *m_shader; }
    // A null shader is logged and ignored.
    void SetShader(Shader* shader);

    // The JSON form in content/ (detail/RenderAssetFiles.h, MaterialFile); problems go through `reader`.
    static std::shared_ptr<Material> FromJson(const Json& json, JsonReader& reader);

    // "_Color", "_MainTex" and its offset and scale.
    Color color() const { return GetColor(ColorId()); }
    void SetColor(const Color& value) { SetColor(ColorId(), value); }
    const Texture* mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<const Texture> texture) {
        SetTexture(MainTexId(), std::move(texture));
    }
    Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset(MainTexId(), offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(MainTexId()); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale(MainTexId(), scale); }

    void SetTextureOffset(int id, const Vector2& offset) { m_properties.SetTextureOffset(id, offset); }
    void SetTextureOffset(std::string_view name, const Vector2& offset) {
        SetTextureOffset(Shader::PropertyToID(name), offset);
    }
    Vector2 GetTextureOffset(int id) const { return m_properties.GetTextureOffset(id); }
    Vector2 GetTextureOffset(std::string_view name) const {
        return GetTextureOffset(Shader::PropertyToID(name));
    }
    void SetTextureScale(int id, const Vector2& scale) { m_properties.SetTextureScale(id, scale); }
    void SetTextureScale(std::string_view name, const Vector2& scale) {
        SetTextureScale(Shader::PropertyToID(name), scale);
    }
    Vector2 GetTextureScale(int id) const { return m_properties.GetTextureScale(id); }
    Vector2 GetTextureScale(std::string_view name) const {
        return GetTextureScale(Shader::PropertyToID(name));
    }
    // True once the material holds a value for the property.
    bool HasProperty(int id) const { return m_properties.Has(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    void EnableKeyword(std::string_view keyword) { m_keywords.Enable(keyword); }
    void DisableKeyword(std::string_view keyword) { m_keywords.Disable(keyword); }
    bool IsKeywordEnabled(std::string_view keyword) const { return m_keywords.IsEnabled(keyword); }

    // The shader's queue unless SetRenderQueue gave one; -1 goes back to the shader's.
    int renderQueue() const { return m_renderQueue >= 0 ? m_renderQueue : m_shader->renderQueue(); }
    void SetRenderQueue(int queue) { m_renderQueue = queue < 0 ? -1 : queue; }

    // Takes the values and keywords of `other` in place of its own; shader, name and queue stay.
    void CopyPropertiesFromMaterial(const Material& other);

    const ShaderKeywords& keywords() const { return m_keywords; }

    bool enableInstancing = false;

private:
    static int ColorId();
    static int MainTexId();

    Shader* m_shader;  // shaders live for the whole run
    ShaderKeywords m_keywords;
    int m_renderQueue = -1;
};

}  // namespace engine
