/*
 * Keeps the state of render targets, a pool of temporary ones and the pointer to the active one.
 * GetTemporary puts a texture on the in-use list and ReleaseTemporary moves it to the released
 * queue, where a later request of equal size, depth and format finds it. The pool and the active
 * pointer are shared by all callers and have no lock, so use them from one thread.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/detail/Texels.h"

namespace engine {

namespace {

struct TemporaryPool {
    std::vector<std::shared_ptr<RenderTexture>> inUse;
    std::deque<std::shared_ptr<RenderTexture>> released;  // oldest first
};

TemporaryPool& Pool() {
    static TemporaryPool pool;
    static const EventToken reset = Runtime::Get().WorldReset().Subscribe([] {
        pool.inUse.clear();
        pool.released.clear();
    });
    (void)reset;
    return pool;
}

RenderTexture*& Active() {
    static RenderTexture* active = nullptr;
    return active;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(detail::CheckedTextureSize(width, "RenderTexture width"),
              detail::CheckedTextureSize(height, "RenderTexture height")),
      m_depth(depth),
      m_format(format) {}

RenderTexture::~RenderTexture() {
    // The active pointer owns nothing, so it would dangle if the texture went without this.
    if (Active() == this) Active() = nullptr;
}

bool RenderTexture::Create() {
    if (!m_created) {
        m_created = true;
        // Only the step from absent to existing counts as an update; a repeated Create changes
        // nothing.
        MarkUpdated();
    }
    return true;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    TemporaryPool& pool = Pool();
    const auto match = std::find_if(pool.released.begin(), pool.released.end(), [&](const auto& texture) {
        return texture->width() == width && texture->height() == height && texture->depth() == depth &&
               texture->format() == format;
    });
    std::shared_ptr<RenderTexture> texture;
    if (match != pool.released.end()) {
        // Copied out before the erase, which drops the pool's reference and makes match invalid.
        texture = *match;
        pool.released.erase(match);
    } else {
        texture = std::make_shared<RenderTexture>(width, height, depth, format);
        texture->SetName("TempBuffer");
    }
    // A reused texture may have had Release called on it; this makes it exist again.
    texture->Create();
    pool.inUse.push_back(texture);
    return texture;
}

void RenderTexture::ReleaseTemporary(const RenderTexture* texture) {
    TemporaryPool& pool = Pool();
    const auto it = std::find_if(pool.inUse.begin(), pool.inUse.end(),
                                 [&](const auto& candidate) { return candidate.get() == texture; });
    // A second release of the same texture ends here too, so it cannot enter the pool twice and be
    // handed to two users.
    if (it == pool.inUse.end()) {
        Log::Error("RenderTexture::ReleaseTemporary: '{}' is not a temporary in use; left alone",
                   texture ? texture->name() : "null");
        return;
    }
    pool.released.push_back(std::move(*it));
    pool.inUse.erase(it);
    // The 33rd released texture pushes out the one released longest ago, which is destroyed unless
    // someone still holds it.
    if (pool.released.size() > MaxPooledTemporaries) pool.released.pop_front();
}

int RenderTexture::TemporariesInUse() {
    return static_cast<int>(Pool().inUse.size());
}

int RenderTexture::TemporariesPooled() {
    return static_cast<int>(Pool().released.size());
}

RenderTexture* RenderTexture::active() {
    return Active();
}

void RenderTexture::SetActive(RenderTexture* texture) {
    Active() = texture;
}

}  // namespace engine
