#pragma once

#include <memory>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// Shader property values by id (Shader::PropertyToID): what a material, a property block or the globals hold.
// Floats and ints share one kind of value, as do colours and vectors, so each reads back as the other
// (a colour as the vector r, g, b, a). A read of a property never set gives 0, the zero vector, the identity
// matrix, no texture, offset (0, 0) and scale (1, 1).
class ShaderProperties {
public:
    void SetFloat(int id, float value) { m_numbers[id] = value; }
    float GetFloat(int id) const;
    // Kept as a float, as shaders take it: exact for |value| up to 2^24.
    void SetInt(int id, int value) { m_numbers[id] = static_cast<float>(value); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    void SetVector(int id, const Vector4& value) { m_vectors[id] = value; }
    Vector4 GetVector(int id) const;
    void SetColor(int id, const Color& c) { m_vectors[id] = {c.r, c.g, c.b, c.a}; }
    Color GetColor(int id) const;
    void SetMatrix(int id, const Matrix4x4& value) { m_matrices[id] = value; }
    Matrix4x4 GetMatrix(int id) const;
    // A null texture is a value too: the property is then set to "none".
    void SetTexture(int id, std::shared_ptr<const Texture> texture) {
        m_textures[id].texture = std::move(texture);
    }
    const Texture* GetTexture(int id) const;
    std::shared_ptr<const Texture> GetSharedTexture(int id) const;
    void SetTextureOffset(int id, const Vector2& offset) { m_textures[id].offset = offset; }
    Vector2 GetTextureOffset(int id) const;
    void SetTextureScale(int id, const Vector2& scale) { m_textures[id].scale = scale; }
    Vector2 GetTextureScale(int id) const;

    bool HasFloat(int id) const { return m_numbers.contains(id); }
    bool HasVector(int id) const { return m_vectors.contains(id); }
    bool HasMatrix(int id) const { return m_matrices.contains(id); }
    bool HasTexture(int id) const { return m_textures.contains(id); }
    bool Has(int id) const { return HasFloat(id) || HasVector(id) || HasMatrix(id) || HasTexture(id); }

    bool empty() const {
        return m_numbers.empty() && m_vectors.empty() && m_matrices.empty() && m_textures.empty();
    }
    void Clear();
    // Takes every value of `other`, replacing those set here.
    void Overlay(const ShaderProperties& other);

private:
    struct TextureSlot {
        std::shared_ptr<const Texture> texture;
        Vector2 offset = Vector2::Zero();
        Vector2 scale = Vector2::One();
    };

    std::unordered_map<int, float> m_numbers;
    std::unordered_map<int, Vector4> m_vectors;
    std::unordered_map<int, Matrix4x4> m_matrices;
    std::unordered_map<int, TextureSlot> m_textures;
};

}  // namespace engine
