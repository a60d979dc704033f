#pragma once

#include <memory>
#include <string>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Sprite.h"
#include "game/core/AudioEvent.h"
#include "game/core/CraftAnimation.h"
#include "game/core/EquipmentSlot.h"
#include "game/core/Gender.h"
#include "game/core/InventoryItem.h"
#include "game/core/ItemClass.h"
#include "game/core/ItemUseTrigger.h"
#include "game/core/ParticleFXType.h"
#include "game/core/TemplateBase.h"

namespace game {

// An item template: what an inventory entry of this id is, how it is used, stacked, shown and priced.
class Item : public TemplateBase {
public:
    std::shared_ptr<engine::Blueprint> Blueprint;       // the object held, dropped or equipped
    std::shared_ptr<engine::Blueprint> DummyBlueprint;  // shown while the item is being crafted
    game::EquipmentSlot EquipmentSlot = game::EquipmentSlot::None;
    game::ItemClass ItemClass = game::ItemClass::Consumable;
    ItemUseTrigger UseTrigger = ItemUseTrigger::None;
    CraftAnimation UseOption = CraftAnimation::Empty;  // played while the item is used
    bool FireWeapon = false;                           // using the item fires its weapon
    bool FireWeaponActivateOnly = false;               // using only activates the weapon, without firing
    std::shared_ptr<Item> Weapon;                      // the weapon template the item uses or is
    bool CanUseFromInventory = false;
    bool CanUseInCombat = false;
    bool UseAtEnd = false;     // the effect applies at the end of the use animation
    float UseDuration = 0.0f;  // seconds
    std::shared_ptr<AudioEvent>
        InventoryUseFX;  // played on the interface source when used from the inventory
    bool Lootable = true;
    int Variants = 0;  // visual variants; 0 = none
    bool Unique = false;
    int StackCount = 0;  // stack limit; 1 = not stackable
    int Quantity = 1;    // count of a new entry made with the default quantity
    // Not authored yet: the engine has no sprite loader.
    std::shared_ptr<engine::Sprite> Icon;
    std::shared_ptr<engine::Sprite> IconAlt;         // for female characters
    ParticleFXType PickupFX = ParticleFXType::None;  // shown when the item is picked up
    bool NonDeletable = false;                       // the player cannot delete or sell it
    int Price = 0;                                   // base price in money units

    static void Fields(engine::RecordFields<Item>& f);
    static std::shared_ptr<Item> FromJson(const engine::Json& json, engine::JsonReader& reader) {
        return FromJsonAs<Item>(json, reader);
    }

    // A new entry of this template with `count` items; the entry's other fields keep their defaults.
    InventoryItemRef ToInventory(int count) const;
    // The same with Quantity items, or 1 when Quantity is 0.
    InventoryItemRef ToInventoryWithDefaultQuantity() const;

    // Price × the current merchant's PriceScale (1 without a level), at least 1, truncated toward zero.
    int BuyPrice() const;
    // Price × GameSettings.MerchantSellPrice of the shared character configuration, at least 1, truncated.
    int SellPrice() const;
    // IconAlt for a female character when it is set, else Icon.
    std::shared_ptr<const engine::Sprite> GetIcon(Gender gender) const;

    // The description, a line break after it when it is not empty, "Sell price: <SellPrice>", and for an
    // entry whose template has variants "Variant #<Variant + 1>"; every appended line ends with a line
    // break. `entry` may be null.
    virtual std::string GetDescriptionDynamic(const InventoryItem* entry) const;

    // The price rule of both prices: the product in single precision, raised to 1 when below 1, truncated
    // toward zero, and held at the largest int when above it.
    static int PriceOf(int price, float factor);
};

}  // namespace game
