/*
 * Groups three shared textures into one asset, with Fields binding each pointer to the record name
 * it is loaded by.
 */
#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Asset.h"
#include "engine/render/Texture2D.h"

namespace game {

// The colour look-up textures of the level's post-processing.
class LutCollection final : public engine::Asset {
public:
    // The pointers start null; once set, each keeps its texture alive for as long as the
    // collection exists.
    std::shared_ptr<engine::Texture2D> DefaultLut;
    std::shared_ptr<engine::Texture2D> SandyLut;
    std::shared_ptr<engine::Texture2D> DustyLut;

    static void Fields(engine::RecordFields<LutCollection>& f) {
        f.Add("DefaultLut", &LutCollection::DefaultLut);
        f.Add("SandyLut", &LutCollection::SandyLut);
        f.Add("DustyLut", &LutCollection::DustyLut);
    }
};

}  // namespace game
