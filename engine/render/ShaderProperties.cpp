/*
 * Looks up, clears and merges property values kept in four maps keyed by property id. Reads never
 * insert, so asking for an unset id yields a default and leaves the Has checks and empty()
 * unchanged. Colours have no map of their own and are rebuilt from the vector stored under the
 * same id.
 */
#include "engine/render/ShaderProperties.h"

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Returns a copy, so the temporaries passed as fallback need to live only through the call.
template <class Map, class Value>
Value Find(const Map& map, int id, const Value& fallback) {
    const auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

float ShaderProperties::GetFloat(int id) const {
    return Find(m_numbers, id, 0.0f);
}

Vector4 ShaderProperties::GetVector(int id) const {
    return Find(m_vectors, id, Vector4::Zero());
}

Color ShaderProperties::GetColor(int id) const {
    const Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}

Matrix4x4 ShaderProperties::GetMatrix(int id) const {
    return Find(m_matrices, id, Matrix4x4::Identity());
}

// Null for an id never set, and also for a slot holding a null texture or only an offset or scale;
// HasTexture tells the first case apart. The pointer is borrowed and keeps nothing alive, unlike
// GetSharedTexture.
const Texture* ShaderProperties::GetTexture(int id) const {
    const auto it = m_textures.find(id);
    return it == m_textures.end() ? nullptr : it->second.texture.get();
}

std::shared_ptr<const Texture> ShaderProperties::GetSharedTexture(int id) const {
    const auto it = m_textures.find(id);
    return it == m_textures.end() ? nullptr : it->second.texture;
}

Vector2 ShaderProperties::GetTextureOffset(int id) const {
    const auto it = m_textures.find(id);
    return it == m_textures.end() ? Vector2::Zero() : it->second.offset;
}

Vector2 ShaderProperties::GetTextureScale(int id) const {
    const auto it = m_textures.find(id);
    return it == m_textures.end() ? Vector2::One() : it->second.scale;
}

void ShaderProperties::Clear() {
    m_numbers.clear();
    m_vectors.clear();
    m_matrices.clear();
    m_textures.clear();
}

void ShaderProperties::Overlay(const ShaderProperties& other) {
    for (const auto& [id, value] : other.m_numbers)
        m_numbers[id] = value;
    for (const auto& [id, value] : other.m_vectors)
        m_vectors[id] = value;
    for (const auto& [id, value] : other.m_matrices)
        m_matrices[id] = value;
    // A slot is copied whole, so the other side's offset and scale replace those here even when
    // they are only its defaults.
    for (const auto& [id, value] : other.m_textures)
        m_textures[id] = value;
}

}  // namespace engine
