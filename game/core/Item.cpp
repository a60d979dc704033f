/*
 * Lists the JSON fields of an item template, makes inventory entries from it, and derives its
 * prices, icon and description. Both prices go through PriceOf with their own factor: the level's
 * PriceScale for buying, the shared configuration's MerchantSellPrice for selling. The factors are
 * read on each call, so a changed one shows in the next price or description.
 */
#include "game/core/Item.h"

#include <limits>

#include <fmt/format.h>

#include "game/core/CharacterControlBaseConfig.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"

namespace game {

void Item::Fields(engine::RecordFields<Item>& f) {
    f.Inherit<TemplateBase>();
    f.Add("Blueprint", &Item::Blueprint);
    f.Add("DummyBlueprint", &Item::DummyBlueprint);
    f.Add("Icon", &Item::Icon);
    f.Add("IconAlt", &Item::IconAlt);
    f.Add("EquipmentSlot", &Item::EquipmentSlot);
    f.Add("ItemClass", &Item::ItemClass);
    f.Add("UseTrigger", &Item::UseTrigger);
    f.Add("UseOption", &Item::UseOption);
    f.Add("FireWeapon", &Item::FireWeapon);
    f.Add("FireWeaponActivateOnly", &Item::FireWeaponActivateOnly);
    f.Add("Weapon", &Item::Weapon);
    f.Add("CanUseFromInventory", &Item::CanUseFromInventory);
    f.Add("CanUseInCombat", &Item::CanUseInCombat);
    f.Add("UseAtEnd", &Item::UseAtEnd);
    f.Add("UseDuration", &Item::UseDuration);
    f.Add("InventoryUseFX", &Item::InventoryUseFX);
    f.Add("Lootable", &Item::Lootable);
    f.Add("Variants", &Item::Variants);
    f.Add("Unique", &Item::Unique);
    f.Add("StackCount", &Item::StackCount);
    f.Add("Quantity", &Item::Quantity);
    f.Add("PickupFX", &Item::PickupFX);
    f.Add("NonDeletable", &Item::NonDeletable);
    f.Add("Price", &Item::Price);
}

// Two calls give two separate stacks: the constructor draws a new InstanceId each time, so the
// entries do not compare equal.
InventoryItemRef Item::ToInventory(int count) const {
    return std::make_shared<InventoryItem>(id, count);
}

InventoryItemRef Item::ToInventoryWithDefaultQuantity() const {
    return ToInventory(Quantity == 0 ? 1 : Quantity);
}

int Item::BuyPrice() const {
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    return PriceOf(Price, level != nullptr ? level->State().PriceScale : 1.0f);
}

int Item::SellPrice() const {
    return PriceOf(Price, CharacterControlBaseConfig::Shared().GameSettings.MerchantSellPrice);
}

std::string Item::GetDescriptionDynamic(const InventoryItem* entry) const {
    std::string text = Description;
    if (!text.empty()) text += '\n';
    text += fmt::format("Sell price: {}\n", SellPrice());
    if (entry != nullptr) {
        // The variant line goes by the template that the entry's own Id names, not by this object.
        // Variant counts from 0, so a stored 2 reads "Variant #3".
        const std::shared_ptr<game::Item> entryItem = entry->Item();
        if (entryItem != nullptr && entryItem->Variants > 0)
            text += fmt::format("Variant #{}\n", entry->Variant + 1);
    }
    return text;
}

// A female character without an IconAlt falls back to Icon, which may itself be null.
std::shared_ptr<const engine::Sprite> Item::GetIcon(Gender gender) const {
    return gender == Gender::Female && IconAlt != nullptr ? IconAlt : Icon;
}

// For example, 15 at a factor of 0.25 makes 3.75 and returns 3, while 3 at 0.25 makes 0.75 and
// returns 1, as does a price of 0.
int Item::PriceOf(int price, float factor) {
    const float product = static_cast<float>(price) * factor;
    if (!(product >= 1.0f)) return 1;  // also NaN
    // Converting a float at or above 2^31 to int is undefined.
    if (product >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(product);
}

}  // namespace game
