/*
 * Keeps the GL copies of engine assets in one map keyed by the asset's address, making or
 * refreshing each copy when a draw asks for it. Texture, Mesh and Target all fetch their entry
 * through Find, then compare what it remembers (an update count, array addresses and lengths, or a
 * size in pixels) with the asset to decide whether to upload. Free empties an entry for Collect,
 * for the destructor and for a reused address. A GL context must be current throughout, and the
 * lookups can change the bound texture or vertex array, so callers bind what they draw with
 * afterwards.
 */
#include "engine/window/detail/GlResources.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine::detail {
namespace {

// MirrorOnce shares GL's endless mirroring, so beyond the first mirrored copy the image goes on
// repeating instead of holding its edge.
GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
        case TextureWrapMode::MirrorOnce:
            return GL_MIRRORED_REPEAT;
        case TextureWrapMode::Repeat:
            break;
    }
    return GL_REPEAT;
}

// Works on whatever is bound to GL_TEXTURE_2D, so the caller binds first. A mipmapped minifying
// filter is chosen only when `mipmaps` says the levels exist; without them GL would treat the
// texture as incomplete. A filter mode other than Point or Trilinear blends within one mip level.
void SetSampling(const engine::Texture& texture, bool mipmaps) {
    const bool point = texture.filterMode == FilterMode::Point;
    GLint minify = point ? GL_NEAREST : GL_LINEAR;
    if (mipmaps)
        minify = point ? GL_NEAREST_MIPMAP_NEAREST
                       : (texture.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                      : GL_LINEAR_MIPMAP_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode));
}

// What a mesh's upload was made from: replacing any of its arrays gives a new buffer.
struct MeshSignature {
    // These addresses are only compared, never read through, so a stored signature may outlive the
    // arrays it came from.
    const void* vertices = nullptr;
    const void* normals = nullptr;
    const void* uv = nullptr;
    const void* colors = nullptr;
    const void* triangles = nullptr;
    // The lengths tell arrays apart when a new one happens to be allocated at the old one's
    // address.
    size_t vertexCount = 0, triangleCount = 0;
    bool operator==(const MeshSignature&) const = default;

    explicit MeshSignature(const engine::Mesh& m)
        : vertices(m.vertices().data()),
          normals(m.normals().data()),
          uv(m.uv().data()),
          colors(m.colors().data()),
          triangles(m.triangles().data()),
          vertexCount(m.vertices().size()),
          triangleCount(m.triangles().size()) {}
    // Gives a fresh Entry a signature before any upload. A mesh with no data could match it, which
    // is why Mesh also checks that a vertex array exists.
    MeshSignature() = default;
};

// The mesh's vertex array must be bound already, because VertexAttribPointer records the current
// buffer in it. The stride is sizeof(T) and the offset zero, so T has to begin with its
// `components` floats.
template <class T>
void UploadAttribute(GLuint& buffer, GLuint location, GLint components, const std::vector<T>& data) {
    gl.GenBuffers(1, &buffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                  GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(location);
    gl.VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(T), nullptr);
}

}  // namespace

struct GlResources::Entry {
    std::weak_ptr<const Asset> owner;
    // Needed because expired() is true both for an owner that died and for one that never existed.
    bool owned = false;  // a shared_ptr held the asset when the entry was made
    // Starts at -1 so that a count of zero or more differs from it and causes the first upload.
    int updateCount = -1;
    GLuint texture = 0;
    GlTarget target;
    GlMesh mesh;
    MeshSignature signature;
    GLuint buffers[5] = {};  // positions, normals, uv, colours, indices
};

GlResources::GlResources() {
    gl.GenTextures(1, &m_white);
    gl.BindTexture(GL_TEXTURE_2D, m_white);
    const unsigned char white[4] = {255, 255, 255, 255};
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, and this texture has just one level, so the
    // filter must be set for it to be complete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (auto& [key, entry] : m_entries)
        Free(*entry);
    gl.DeleteTextures(1, &m_white);
}

// The returned reference stays valid until Collect drops the entry or the map is destroyed; a
// later Find for the same address may replace the Entry behind it if the owner has gone.
GlResources::Entry& GlResources::Find(const Asset& asset, const void* key) {
    // For a new key this inserts an empty slot, which the last branch fills.
    std::unique_ptr<Entry>& slot = m_entries[key];
    // An entry whose owner has gone belongs to an asset that used to live at this address.
    if (slot && slot->owned && slot->owner.expired()) {
        Free(*slot);
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<Entry>();
        slot->owner = asset.weak_from_this();
        // An asset held by no shared_ptr has an empty weak_ptr, so it stays unowned and its entry
        // lasts until the next Collect.
        slot->owned = !slot->owner.expired();
    }
    return *slot;
}

// GL skips zero names in DeleteBuffers, so unused slots do no harm. Resetting the entry puts its
// names back to zero, and a second Free then deletes nothing.
void GlResources::Free(Entry& entry) {
    if (entry.texture) gl.DeleteTextures(1, &entry.texture);
    FreeTarget(entry.target);
    if (entry.mesh.vertexArray) gl.DeleteVertexArrays(1, &entry.mesh.vertexArray);
    gl.DeleteBuffers(5, entry.buffers);
    entry = Entry();
}

// Unowned entries go even if their asset still lives, since its death could not be noticed; the
// next use uploads it again. Pointers and references got from Mesh or Target must not be kept
// across this call.
void GlResources::Collect() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second->owned || it->second->owner.expired()) {
            Free(*it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

GLuint GlResources::Texture(const engine::Texture* texture) {
    if (texture == nullptr) return m_white;
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) return Target(*target).color;
    const auto* image = dynamic_cast<const Texture2D*>(texture);
    if (image == nullptr) return m_white;
    Entry& entry = Find(*image, image);
    if (entry.texture == 0) gl.GenTextures(1, &entry.texture);
    gl.BindTexture(GL_TEXTURE_2D, entry.texture);
    if (entry.updateCount != image->updateCount()) {
        entry.updateCount = image->updateCount();
        const std::vector<Color32> pixels = image->GetPixels32();  // bottom row first, as GL wants
        // The pixels are packed without padding between rows: three RGBA pixels make a row of 12
        // bytes.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, pixels.data());
        if (image->mipChain()) gl.GenerateMipmap(GL_TEXTURE_2D);
    }
    // Set on every request, so a changed filter or wrap mode takes effect without a new upload.
    SetSampling(*image, image->mipChain());
    return entry.texture;
}

const GlMesh* GlResources::Mesh(const engine::Mesh& mesh) {
    Entry& entry = Find(mesh, &mesh);
    const MeshSignature signature(mesh);
    if (entry.mesh.vertexArray != 0 && entry.signature == signature)
        return entry.mesh.indexCount > 0 ? &entry.mesh : nullptr;
    if (entry.mesh.vertexArray != 0) {
        gl.DeleteVertexArrays(1, &entry.mesh.vertexArray);
        gl.DeleteBuffers(5, entry.buffers);
        // Attributes the new data lacks are not refilled below, so their old names must be cleared
        // or a later Free would delete names GL may have given to something else.
        std::fill(std::begin(entry.buffers), std::end(entry.buffers), 0u);
    }
    entry.signature = signature;
    GlMesh& out = entry.mesh;
    out = GlMesh();
    gl.GenVertexArrays(1, &out.vertexArray);
    gl.BindVertexArray(out.vertexArray);
    const size_t count = mesh.vertices().size();
    UploadAttribute(entry.buffers[0], 0, 3, mesh.vertices());
    // An optional array counts only with exactly one element per vertex: 24 vertices with 20
    // normals are treated as having none.
    out.hasNormals = mesh.normals().size() == count;
    if (out.hasNormals) UploadAttribute(entry.buffers[1], 1, 3, mesh.normals());
    out.hasUv = mesh.uv().size() == count;
    if (out.hasUv) UploadAttribute(entry.buffers[2], 2, 2, mesh.uv());
    out.hasColors = mesh.colors().size() == count;
    if (out.hasColors) UploadAttribute(entry.buffers[3], 3, 4, mesh.colors());
    std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());
    gl.GenBuffers(1, &entry.buffers[4]);
    // The index buffer binding is stored in the bound vertex array, so this must come before the
    // array is unbound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.buffers[4]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                  indices.data(), GL_STATIC_DRAW);
    out.indexCount = static_cast<GLsizei>(indices.size());
    gl.BindVertexArray(0);
    return out.indexCount > 0 ? &out : nullptr;
}

const GlTarget& GlResources::Target(const RenderTexture& texture) {
    Entry& entry = Find(texture, &texture);
    // BuildTarget records the size and makes a framebuffer even when it fails, so a failure is
    // logged once per size and not at each call.
    if (entry.target.framebuffer == 0 || entry.target.width != texture.width() ||
        entry.target.height != texture.height()) {
        if (!BuildTarget(entry.target, texture.width(), texture.height(), texture.depth() > 0))
            Log::Error("Viewer: render texture '{}' ({} x {}) cannot be drawn into", texture.name(),
                       texture.width(), texture.height());
    }
    gl.BindTexture(GL_TEXTURE_2D, entry.target.color);
    SetSampling(texture, false);
    return entry.target;
}

bool BuildTarget(GlTarget& target, int width, int height, bool depth) {
    GLint bound = 0;  // the framebuffer being drawn into stays bound
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    FreeTarget(target);
    target.width = width;
    target.height = height;
    gl.GenTextures(1, &target.color);
    gl.BindTexture(GL_TEXTURE_2D, target.color);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.GenFramebuffers(1, &target.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (depth) {
        gl.GenRenderbuffers(1, &target.depth);
        gl.BindRenderbuffer(GL_RENDERBUFFER, target.depth);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    // The check applies to the bound framebuffer, so the previous one is restored only afterwards.
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return complete;
}

void FreeTarget(GlTarget& target) {
    if (target.framebuffer) gl.DeleteFramebuffers(1, &target.framebuffer);
    if (target.color) gl.DeleteTextures(1, &target.color);
    if (target.depth) gl.DeleteRenderbuffers(1, &target.depth);
    target = GlTarget();
}

}  // namespace engine::detail
