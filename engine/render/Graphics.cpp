/*
 * Records full-screen draws in one list instead of issuing them: Blit appends, FrameBlits reads,
 * and BeginFrame or a world reset empties the list.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

std::vector<BlitRecord>& Blits() {
    static std::vector<BlitRecord> blits;
    // Being static, the subscription is made once, on first use, and its token is held until exit.
    static const EventToken reset = Runtime::Get().WorldReset().Subscribe([] { blits.clear(); });
    (void)reset;
    return blits;
}

}  // namespace

void Graphics::Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) {
    BlitRecord record;
    record.source = source;
    record.destination = destination;
    record.pass = pass;
    // The record copies the global keywords and adds the material's own, so later changes to
    // either don't alter it. Source and destination remain plain pointers that the record doesn't
    // own.
    record.keywords = Shader::globalKeywords();
    if (material) {
        record.material = material->name();
        record.shader = material->shader().name();
        record.properties = material->properties();
        for (const std::string& keyword : material->keywords().enabled())
            record.keywords.Enable(keyword);
    }
    if (destination) destination->Create();
    Blits().push_back(std::move(record));
}

const std::vector<BlitRecord>& Graphics::FrameBlits() {
    return Blits();
}

void Graphics::BeginFrame() {
    Blits().clear();
}

}  // namespace engine
