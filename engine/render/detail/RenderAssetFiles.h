#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine::detail {

// The JSON forms of the render assets in content/, read with the assets' record reader (a missing key keeps
// the default written here; enums are numbers).

// <name>.json for Resources::Load<Texture2D>: every pixel `color`, or `pixels` bottom row first.
struct TextureFile {
    int width = 1;
    int height = 1;
    TextureFormat format = TextureFormat::RGBA32;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    Color color = Color::White();
    std::vector<Color> pixels;

    static void Fields(RecordFields<TextureFile>& f) {
        f.Add("width", &TextureFile::width);
        f.Add("height", &TextureFile::height);
        f.Add("format", &TextureFile::format);
        f.Add("wrapMode", &TextureFile::wrapMode);
        f.Add("filterMode", &TextureFile::filterMode);
        f.Add("color", &TextureFile::color);
        f.Add("pixels", &TextureFile::pixels);
    }
};

struct MaterialTextureFile {
    std::shared_ptr<Texture2D> texture;  // a content path
    Vector2 offset = Vector2::Zero();
    Vector2 scale = Vector2::One();

    static void Fields(RecordFields<MaterialTextureFile>& f) {
        f.Add("texture", &MaterialTextureFile::texture);
        f.Add("offset", &MaterialTextureFile::offset);
        f.Add("scale", &MaterialTextureFile::scale);
    }
};

// <name>.json for Resources::Load<Material>; property maps are keyed by shader property name.
struct MaterialFile {
    std::string shader = "Standard";
    int renderQueue = -1;  // -1: the shader's
    bool enableInstancing = false;
    std::vector<std::string> keywords;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, Color> colors;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, MaterialTextureFile> textures;

    static void Fields(RecordFields<MaterialFile>& f) {
        f.Add("shader", &MaterialFile::shader);
        f.Add("renderQueue", &MaterialFile::renderQueue);
        f.Add("enableInstancing", &MaterialFile::enableInstancing);
        f.Add("keywords", &MaterialFile::keywords);
        f.Add("floats", &MaterialFile::floats);
        f.Add("ints", &MaterialFile::ints);
        f.Add("colors", &MaterialFile::colors);
        f.Add("vectors", &MaterialFile::vectors);
        f.Add("textures", &MaterialFile::textures);
    }
};

// <name>.json for Resources::Load<Mesh>: a built-in shape by name ("Cube", "Sphere", "Capsule", "Cylinder",
// "Plane", "Quad"), or vertices and triangles (normals recalculated when absent).
struct MeshFile {
    std::string primitive;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    static void Fields(RecordFields<MeshFile>& f) {
        f.Add("primitive", &MeshFile::primitive);
        f.Add("vertices", &MeshFile::vertices);
        f.Add("normals", &MeshFile::normals);
        f.Add("uv", &MeshFile::uv);
        f.Add("colors", &MeshFile::colors);
        f.Add("triangles", &MeshFile::triangles);
    }
};

}  // namespace engine::detail
