#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderKeywords.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class Texture;

// A shader by name, plus the global shader state: properties and keywords that every material sees where it
// sets none of its own. Nothing here compiles a program; a viewer maps names to its own programs.
class Shader {
public:
    // The render queue of materials that do not set their own.
    static constexpr int DefaultRenderQueue = 2000;

    // Every non-empty name names a shader, the same object for the whole run; nullptr (logged) for "".
    static Shader* Find(std::string_view name);
    // One id per name for the whole run, from any thread.
    static int PropertyToID(std::string_view name);

    const std::string& name() const { return m_name; }
    int renderQueue() const { return DefaultRenderQueue; }

    static void SetGlobalFloat(int id, float value) { Globals().SetFloat(id, value); }
    static void SetGlobalFloat(std::string_view name, float value) {
        SetGlobalFloat(PropertyToID(name), value);
    }
    static float GetGlobalFloat(int id) { return Globals().GetFloat(id); }
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static void SetGlobalInt(int id, int value) { Globals().SetInt(id, value); }
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalInt(PropertyToID(name), value); }
    static int GetGlobalInt(int id) { return Globals().GetInt(id); }
    static int GetGlobalInt(std::string_view name) { return GetGlobalInt(PropertyToID(name)); }
    static void SetGlobalVector(int id, const Vector4& value) { Globals().SetVector(id, value); }
    static void SetGlobalVector(std::string_view name, const Vector4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    static Vector4 GetGlobalVector(int id) { return Globals().GetVector(id); }
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static void SetGlobalColor(int id, const Color& value) { Globals().SetColor(id, value); }
    static void SetGlobalColor(std::string_view name, const Color& value) {
        SetGlobalColor(PropertyToID(name), value);
    }
    static Color GetGlobalColor(int id) { return Globals().GetColor(id); }
    static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
    static void SetGlobalMatrix(int id, const Matrix4x4& value) { Globals().SetMatrix(id, value); }
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
        SetGlobalMatrix(PropertyToID(name), value);
    }
    static Matrix4x4 GetGlobalMatrix(int id) { return Globals().GetMatrix(id); }
    static Matrix4x4 GetGlobalMatrix(std::string_view name) { return GetGlobalMatrix(PropertyToID(name)); }
    static void SetGlobalTexture(int id, std::shared_ptr<const Texture> texture) {
        Globals().SetTexture(id, std::move(texture));
    }
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        SetGlobalTexture(PropertyToID(name), std::move(texture));
    }
    static const Texture* GetGlobalTexture(int id) { return Globals().GetTexture(id); }
    static const Texture* GetGlobalTexture(std::string_view name) {
        return GetGlobalTexture(PropertyToID(name));
    }

    static void EnableKeyword(std::string_view keyword) { GlobalKeywords().Enable(keyword); }
    static void DisableKeyword(std::string_view keyword) { GlobalKeywords().Disable(keyword); }
    static bool IsKeywordEnabled(std::string_view keyword) { return GlobalKeywords().IsEnabled(keyword); }

    static const ShaderProperties& globalProperties() { return Globals(); }
    static const ShaderKeywords& globalKeywords() { return GlobalKeywords(); }
    // Clears every global property and keyword; also at every world reset.
    static void ResetGlobals();

    explicit Shader(std::string name) : m_name(std::move(name)) {}

private:
    static ShaderProperties& Globals();
    static ShaderKeywords& GlobalKeywords();

    std::string m_name;
};

}  // namespace engine
