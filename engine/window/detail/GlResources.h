#pragma once

#include <memory>
#include <unordered_map>

#include "engine/window/detail/Gl.h"

namespace engine {
class Asset;
class Mesh;
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::detail {

// A mesh as the GPU holds it: one vertex array with positions at attribute 0 and, where the mesh has them,
// normals at 1, uv at 2 and colours at 3.
struct GlMesh {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
    bool hasNormals = false, hasUv = false, hasColors = false;
};

// A render texture as a framebuffer with a colour texture and a depth buffer.
struct GlTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;  // renderbuffer; 0 without one
    int width = 0, height = 0;
};

// (Re)makes `target` at the size, with a 24-bit depth buffer when `depth`; false when GL calls it incomplete.
bool BuildTarget(GlTarget& target, int width, int height, bool depth);
void FreeTarget(GlTarget& target);

// The GPU copies of the engine's textures, meshes and render textures, made on first use and kept while
// their asset lives: textures are uploaded again when their updateCount moves, meshes when their data
// was replaced, targets when their size changed. Collect frees the copies of assets that are gone.
class GlResources {
public:
    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // The texture to sample for `texture`: white for nullptr and for kinds the viewer cannot show.
    GLuint Texture(const engine::Texture* texture);
    // nullptr for a mesh without triangles.
    const GlMesh* Mesh(const engine::Mesh& mesh);
    const GlTarget& Target(const RenderTexture& texture);
    GLuint white() const { return m_white; }
    // Frees what belongs to assets destroyed since, and what was made for assets that no shared_ptr owns.
    void Collect();

private:
    struct Entry;
    Entry& Find(const Asset& asset, const void* key);
    void Free(Entry& entry);

    std::unordered_map<const void*, std::unique_ptr<Entry>> m_entries;
    GLuint m_white = 0;
};

}  // namespace engine::detail
