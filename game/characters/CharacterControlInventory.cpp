/*
 * Connects the character to its inventory and keeps the armor and weapon indices in Fields in step
 * with what is equipped. InitializeInventory sets the inventory up and ListenToInventory
 * subscribes to its events. Equip events then reach EventEquip, which updates the equipment and
 * copies the index for the slot in use, and removals reach EventRemoveComplete, which falls back
 * to default armor or bare hands. Methods that need the inventory do nothing without one.
 */
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/IWeaponTemplate.h"
#include "game/core/Item.h"

namespace game {

void CharacterControl::InitializeInventory() {
    CharacterInventoryManager* inventory = Inventory.Get();
    if (inventory == nullptr) return;
    // A player with a profile works on the profile's inventory; any other character starts with
    // none behind it.
    if (IsPlayer() && CharacterProfile != nullptr) {
        inventory->Bind(CharacterProfile, this);
        if (!Skins.empty()) SetSkinById(CharacterProfile->Equipment.SkinId);
    } else {
        inventory->Init(nullptr, nullptr, this);
    }
}

void CharacterControl::ListenToInventory() {
    CharacterInventoryManager* inventory = Inventory.Get();
    if (inventory == nullptr) return;
    // One handler serves all three equip events, since the slot passed along tells them apart.
    const auto equip = [this](const InventoryItemRef& entry, EquipmentSlot slot) { EventEquip(entry, slot); };
    inventory->EquipWeapon.Subscribe(*this, equip);
    inventory->EquipArmor.Subscribe(*this, equip);
    inventory->EquipUtil.Subscribe(*this, equip);
    inventory->RemoveComplete.Subscribe(
        *this, [this](const InventoryItemRef& entry) { EventRemoveComplete(entry); });
    inventory->Use.Subscribe(*this, [this](const InventoryItemRef& entry, bool fromInventory) {
        ItemUse.Raise(entry, fromInventory);
    });
}

InventoryItemRef CharacterControl::Money() {
    CharacterInventoryManager* inventory = Inventory.Get();
    if (inventory == nullptr) return nullptr;
    InventoryItemRef money;
    if (inventory->TryGetItem(currencyId, money)) return money;
    // A character without a currency entry is given one that starts at 0, so callers need not
    // handle a missing entry, only a missing inventory.
    money = std::make_shared<InventoryItem>(currencyId, 0);
    inventory->Add(money, 0);
    return money;
}

void CharacterControl::EventEquip(const InventoryItemRef& entry, EquipmentSlot slot) {
    CharacterInventoryManager* inventory = Inventory.Get();
    if (inventory == nullptr || entry == nullptr) return;
    CharacterEquipment& equipment = inventory->Equipment();
    switch (slot) {
        case EquipmentSlot::Chest:
            equipment.EquipItem(entry, false);
            Fields.LastArmor = -1;
            // An item without a matching chest model gives a negative index, and the armor shown
            // so far then stays.
            if (const auto model = GetChestArmor(entry->Id); model.index >= 0) Fields.Armor = model.index;
            break;
        case EquipmentSlot::Main_Weapon:
        case EquipmentSlot::Secondary_Weapon:
        case EquipmentSlot::RangedThrowable:
            // Done before the equipment changes, while the throwable in hand is still the one
            // equipped.
            if (Fields.CurrentWeaponSlot == EquipmentSlot::RangedThrowable)
                if (WeaponControl* throwable = Throwable().weapon.Get()) throwable->OnDeactivate();
            // Using an equipped weapon again puts it away.
            equipment.EquipItem(entry, true);
            // Goes by the slot in use, not the slot just filled: equipping a secondary weapon
            // while Main_Weapon is current just reads the main weapon's index again.
            TakeWeaponOfCurrentSlot();
            break;
        case EquipmentSlot::FirstAid:
            equipment.EquipItem(entry, false);
            break;
        default:
            break;
    }
}

void CharacterControl::EventRemoveComplete(const InventoryItemRef& entry) {
    CharacterInventoryManager* inventory = Inventory.Get();
    if (inventory == nullptr || entry == nullptr) return;
    CharacterEquipment& equipment = inventory->Equipment();
    // When this reports false, the ammo, armor and weapon must stay as they are.
    if (!equipment.UnEquipComplete(entry)) return;
    // Held in a local because the template pointer below is taken from it.
    const auto item = entry->Item();
    const IWeaponTemplate* weapon = IWeaponTemplate::Of(item.get());
    // Ammo leaves together with the weapon that needs it.
    if (weapon != nullptr && weapon->RequiresAmmo()) equipment.UnEquipSlot(EquipmentSlot::Ammo);
    if (item->EquipmentSlot == EquipmentSlot::Chest) Fields.Armor = GetDefaultArmor().index;
    if (item->EquipmentSlot == EquipmentSlot::Main_Weapon ||
        item->EquipmentSlot == EquipmentSlot::Secondary_Weapon)
        Fields.Weapon = UnarmedWeapon.index;
}

// Throwables have their own index, WeaponUtil, so taking one leaves Fields.Weapon unchanged. Slots
// not listed change nothing.
void CharacterControl::TakeWeaponOfCurrentSlot() {
    switch (Fields.CurrentWeaponSlot) {
        case EquipmentSlot::RangedThrowable:
            Fields.WeaponUtil = Throwable().index;
            break;
        case EquipmentSlot::Secondary_Weapon:
            Fields.LastWeapon = -1;
            Fields.Weapon = SecondaryWeapon().index;
            break;
        case EquipmentSlot::Main_Weapon:
            Fields.LastWeapon = -1;
            Fields.Weapon = MainWeapon().index;
            break;
        default:
            break;
    }
}

}  // namespace game
