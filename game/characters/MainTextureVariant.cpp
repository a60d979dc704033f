/*
 * Reads and writes a texture and its weight as a JSON object, passing the texture through its own
 * codec in both directions.
 */
#include "game/characters/MainTextureVariant.h"

bool engine::FieldCodec<game::MainTextureVariant>::Read(const nlohmann::json& value,
                                                        game::MainTextureVariant& out, FieldReader& reader) {
    if (!value.is_object()) return false;
    // Works on a copy of out that is moved back at the end, so if weight fails after MainTexture
    // was read, out keeps both of its old values.
    game::MainTextureVariant read = out;
    if (const auto it = value.find("MainTexture");
        it != value.end() && !FieldCodec<std::shared_ptr<Texture>>::Read(*it, read.MainTexture, reader)) {
        return false;
    }
    if (const auto it = value.find("weight");
        it != value.end() && !FieldCodec<float>::Read(*it, read.weight, reader)) {
        return false;
    }
    out = std::move(read);
    return true;
}

nlohmann::json engine::FieldCodec<game::MainTextureVariant>::Write(const game::MainTextureVariant& in,
                                                                   FieldWriter& writer) {
    return {{"MainTexture", FieldCodec<std::shared_ptr<Texture>>::Write(in.MainTexture, writer)},
            {"weight", in.weight}};
}
