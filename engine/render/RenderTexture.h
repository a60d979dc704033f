#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat {
    Default,
    DefaultHDR,
    ARGB32,
    ARGBHalf,
    ARGBFloat,
    RFloat,
    R8,
    RGHalf,
    Depth
};

// A render target. Headless it holds no pixels: it is the record of a target's size and format, and whether
// it exists (Create/Release), for the image-effect chain and the viewer.
class RenderTexture final : public Texture {
public:
    // depth: bits of depth buffer, 0, 16, 24 or 32. Sizes outside 1..16384 are logged and clamped.
    RenderTexture(int width, int height, int depth,
                  RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    int depth() const { return m_depth; }
    RenderTextureFormat format() const { return m_format; }

    // Makes the target exist (true), as the first use would; Release drops it again.
    bool Create();
    void Release() { m_created = false; }
    bool IsCreated() const { return m_created; }

    // A created target of this size and format from the pool of temporaries: one released earlier when one
    // matches, else a new one. Give it back with ReleaseTemporary; it may be handed out again after that.
    static std::shared_ptr<RenderTexture> GetTemporary(
        int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default);
    // Back to the pool; a texture that is not an in-use temporary is logged and left alone. The pool keeps at
    // most MaxPooledTemporaries released targets, dropping the oldest.
    static void ReleaseTemporary(const RenderTexture* texture);
    static constexpr int MaxPooledTemporaries = 32;
    // Temporaries handed out and not released / released and pooled. A world reset empties both (those
    // still held elsewhere stay valid but leave the pool).
    static int TemporariesInUse();
    static int TemporariesPooled();

    // The target draws go to; nullptr is the screen. Not owned: cleared when that texture is destroyed.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

private:
    int m_depth;
    RenderTextureFormat m_format;
    bool m_created = false;
};

}  // namespace engine
