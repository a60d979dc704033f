/*
 * Loads a sprite by reading its JSON into a file-local record through a field table, then moving
 * the results into a shared Sprite.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Keys the JSON leaves out keep these defaults, so an omitted pivot is the centre. The texture is
// loaded as a Texture2D and kept by the Sprite as a const Texture.
struct SpriteFile {
    Vector2 size;
    Vector4 border;
    Vector2 pivot{0.5f, 0.5f};
    std::shared_ptr<Texture2D> texture;

    static void Fields(RecordFields<SpriteFile>& f) {
        f.Add("size", &SpriteFile::size);
        f.Add("border", &SpriteFile::border);
        f.Add("pivot", &SpriteFile::pivot);
        f.Add("texture", &SpriteFile::texture);
    }
};

}  // namespace

std::shared_ptr<Sprite> Sprite::FromJson(const Json& json, JsonReader& reader) {
    SpriteFile file;
    ReadJsonValue(json, file, reader);
    auto sprite = std::make_shared<Sprite>();
    sprite->size = file.size;
    sprite->border = file.border;
    sprite->pivot = file.pivot;
    sprite->texture = std::move(file.texture);
    return sprite;
}

}  // namespace engine
