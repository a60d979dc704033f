#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/render/Texture.h"

namespace game {

// One main texture an armour model can wear, chosen by weight.
struct MainTextureVariant {
    std::shared_ptr<engine::Texture> MainTexture;
    float weight = 1.0f;

    float Weight() const { return weight; }
    bool operator==(const MainTextureVariant&) const = default;
};

}  // namespace game

// {"MainTexture": <texture>, "weight": ..}; a missing key keeps its default.
template <>
struct engine::FieldCodec<game::MainTextureVariant> {
    static bool Read(const nlohmann::json& value, game::MainTextureVariant& out, FieldReader& reader);
    static nlohmann::json Write(const game::MainTextureVariant& in, FieldWriter& writer);
    static void Copy(const game::MainTextureVariant& from, game::MainTextureVariant& to, const ObjectRemap&) {
        to = from;
    }
};
