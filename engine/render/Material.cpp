/*
 * Builds materials from a shader, another material or JSON, and keeps the shader pointer set,
 * since shader() dereferences it unchecked. Values live in the inherited property store, while
 * keywords and the queue override are held here. A missing shader is replaced when a material is
 * built but refused when one is changed later.
 */
#include "engine/render/Material.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/detail/RenderAssetFiles.h"

namespace engine {

namespace {

Shader* OrErrorShader(Shader* shader, const char* where) {
    if (shader) return shader;
    Log::Error("{}: a material needs a shader; using Hidden/InternalErrorShader", where);
    return Shader::Find("Hidden/InternalErrorShader");
}

}  // namespace

Material::Material(Shader* shader) : m_shader(OrErrorShader(shader, "Material")) {}

// The Asset base is built afresh rather than copied, so the name has to be set by hand in the
// body. The shader pointer is shared with the source.
Material::Material(const Material& source)
    : Asset(),
      ShaderPropertyAccessors(source),
      enableInstancing(source.enableInstancing),
      m_shader(source.m_shader),
      m_keywords(source.m_keywords),
      m_renderQueue(source.m_renderQueue) {
    SetName(source.name());
}

std::shared_ptr<Material> Material::FromJson(const Json& json, JsonReader& reader) {
    detail::MaterialFile file;
    ReadJsonValue(json, file, reader);
    Shader* shader = Shader::Find(file.shader);
    if (!shader) {
        // The scope must be alive while Problem runs, so that the report points at the shader
        // field.
        const JsonPath::Scope field = reader.Field("shader");
        reader.Problem("a material needs a shader name", "using Hidden/InternalErrorShader");
    }
    // The fallback is chosen before the constructor is called, so a missing shader is reported
    // through the reader and not logged a second time by OrErrorShader.
    auto material = std::make_shared<Material>(shader ? shader : Shader::Find("Hidden/InternalErrorShader"));
    // The name is the file name without folder or extension: materials/Wood.json gives Wood.
    material->SetName(std::filesystem::path(reader.source()).stem().string());
    material->SetRenderQueue(file.renderQueue);
    material->enableInstancing = file.enableInstancing;
    for (const std::string& keyword : file.keywords)
        material->EnableKeyword(keyword);
    for (const auto& [name, value] : file.floats)
        material->SetFloat(name, value);
    for (const auto& [name, value] : file.ints)
        material->SetInt(name, value);
    for (const auto& [name, value] : file.colors)
        material->SetColor(name, value);
    for (const auto& [name, value] : file.vectors)
        material->SetVector(name, value);
    for (const auto& [name, slot] : file.textures) {
        material->SetTexture(name, slot.texture);
        material->SetTextureOffset(name, slot.offset);
        material->SetTextureScale(name, slot.scale);
    }
    return material;
}

void Material::SetShader(Shader* shader) {
    if (!shader) {
        Log::Error("Material '{}': SetShader(null) ignored; the shader stays '{}'", name(), m_shader->name());
        return;
    }
    m_shader = shader;
}

// A replacement, not a merge: values and keywords that only this material had are gone afterwards.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    m_properties = other.m_properties;
    m_keywords = other.m_keywords;
}

int Material::ColorId() {
    // The static keeps the id after the first lookup, so the colour accessors don't search by name
    // on every call.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

}  // namespace engine
