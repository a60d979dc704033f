#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"

namespace game {

// Game-wide settings of the shared character configuration.
struct GameSettings {
    float MerchantSellPrice = 0.15f;                  // sell-price factor of items
    std::shared_ptr<engine::Material> GhostMaterial;  // material of a character shown as a ghost

    static void Fields(engine::RecordFields<GameSettings>& f) {
        f.Add("MerchantSellPrice", &GameSettings::MerchantSellPrice);
        f.Add("GhostMaterial", &GameSettings::GhostMaterial);
    }
};

}  // namespace game
