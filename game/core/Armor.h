#pragma once

#include <memory>
#include <string>

#include "game/core/Item.h"
#include "game/core/ParticleFXType.h"

namespace game {

// An armour item template: what it absorbs of each hit on its wearer.
class Armor : public Item {
public:
    float DamageResitance = 0.0f;                    // percent absorbed (at most 90 counts)
    float DamageThreshold = 0.0f;                    // flat damage absorbed before the percentage
    ParticleFXType DamageFX = ParticleFXType::None;  // impact effect of hits on the wearer
    bool ImmuneFlame = false;                        // fire hits do not set the wearer burning

    static void Fields(engine::RecordFields<Armor>& f);
    static std::shared_ptr<Armor> FromJson(const engine::Json& json, engine::JsonReader& reader) {
        return FromJsonAs<Armor>(json, reader);
    }

    // The item's description followed by the resistance and threshold lines.
    std::string GetDescriptionDynamic(const InventoryItem* entry) const override;
};

}  // namespace game
