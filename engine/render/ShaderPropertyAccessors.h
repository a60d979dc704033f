/*
 * Forwards typed reads and writes to one ShaderProperties store, which derived classes can also
 * reach directly. The overloads taking a name turn it into an id through Shader::PropertyToID and
 * then call the id overload, so both forms address the same entry. Nothing is cached or checked on
 * the way.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class Texture;

// The get and set pairs over a set of shader property values, by property id or name; shared by Material
// and MaterialPropertyBlock. Reads of unset properties follow ShaderProperties.
class ShaderPropertyAccessors {
public:
    void SetFloat(int id, float value) { m_properties.SetFloat(id, value); }
    // The name is looked up on each call; code that touches a property often can keep the id and
    // use the other overload.
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const { return m_properties.GetFloat(id); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetInt(int id, int value) { m_properties.SetInt(id, value); }
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    // The stored float is cut toward zero, so after SetFloat of 2.7 this gives 2. An int beyond
    // the exact range comes back rounded: 16777217 reads as 16777216.
    int GetInt(int id) const { return m_properties.GetInt(id); }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    // Writes the same entry as SetVector, so whichever of the two ran last for an id decides what
    // both getters return.
    void SetColor(int id, const Color& value) { m_properties.SetColor(id, value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    Color GetColor(int id) const { return m_properties.GetColor(id); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetVector(int id, const Vector4& value) { m_properties.SetVector(id, value); }
    void SetVector(std::string_view name, const Vector4& value) {
        SetVector(Shader::PropertyToID(name), value);
    }
    Vector4 GetVector(int id) const { return m_properties.GetVector(id); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetMatrix(int id, const Matrix4x4& value) { m_properties.SetMatrix(id, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) {
        SetMatrix(Shader::PropertyToID(name), value);
    }
    Matrix4x4 GetMatrix(int id) const { return m_properties.GetMatrix(id); }
    Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
    // The store shares ownership until the entry is replaced or cleared. Only the texture of the
    // slot changes; an offset and scale set earlier stay.
    void SetTexture(int id, std::shared_ptr<const Texture> texture) {
        m_properties.SetTexture(id, std::move(texture));
    }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    // Borrowed pointer: hold a shared_ptr, for example from properties().GetSharedTexture, if the
    // texture must outlive its entry here.
    const Texture* GetTexture(int id) const { return m_properties.GetTexture(id); }
    const Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

    // A live view, not a snapshot: later sets show through the reference. Texture offsets and
    // scales are read this way, having no getter in this class.
    const ShaderProperties& properties() const { return m_properties; }

protected:
    ShaderProperties m_properties;
};

}  // namespace engine
