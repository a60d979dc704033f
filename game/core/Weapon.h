#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/core/IWeaponTemplate.h"
#include "game/core/Item.h"
#include "game/core/WeaponConfig.h"

namespace game {

// A weapon item template: its tuning, its clip and the ammunition it takes.
class Weapon : public Item, public IWeaponTemplate {
public:
    std::shared_ptr<engine::Sprite> HudIcon;  // the heads-up display's picture of the weapon
    WeaponConfig Config;
    bool RequireAmmo = false;
    int Clip = 0;  // capacity of the loaded entry's Charges; 0 = no clip
    // Accepted ammunition templates, in order of preference, named by content path. An entry whose path
    // names no item is reported when the template loads and stays empty.
    std::vector<std::shared_ptr<Item>> Ammo;
    float ThreatModifier = 1.0f;  // weight in the AI's target scoring
    bool IsToolWeapon = false;    // crafting or chopping tool: no stats text, no switch animation

    static void Fields(engine::RecordFields<Weapon>& f);
    static std::shared_ptr<Weapon> FromJson(const engine::Json& json, engine::JsonReader& reader) {
        return FromJsonAs<Weapon>(json, reader);
    }

    // Empty for a tool; else the item's description followed by the damage and range lines and, with armour
    // penetration, a penetration line.
    std::string GetDescriptionDynamic(const InventoryItem* entry) const override;

    // The authoring check: logs "Range is not set <name>" when both ends of the range are 0 and "Damage is
    // not set <name>" when both ends of the damage are 0. True when nothing was logged.
    bool OnValidate() const;

    bool RequiresAmmo() const override { return RequireAmmo; }
    int ClipSize() const override { return Clip; }
    const std::vector<std::shared_ptr<Item>>& AmmoItems() const override { return Ammo; }
};

}  // namespace game
