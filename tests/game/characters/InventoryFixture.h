/*
 * Builds the common ground for the inventory tests: a world with five item templates, one started
 * character and a log of what its inventory announces. The constructor registers the templates,
 * makes the character, runs a frame and only then subscribes to the changes, so a test begins with
 * an empty log. Tests make entries from the templates, pass them to the inventory and compare the
 * log with what they expect.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/characters/CharacterInventoryManager.h"
#include "game/core/IWeaponTemplate.h"
#include "game/core/Item.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/core/ItemDatabase.h"

namespace test {

// A weapon template as the inventory sees one: a clip and ammunition types; `kind` is the WeaponType the
// tests give the weapon objects of it.
class TestWeapon final : public game::Item, public game::IWeaponTemplate {
public:
    bool requireAmmo = true;
    int clip = 0;
    std::vector<std::shared_ptr<game::Item>> ammo;
    int kind = 0;

    // The three overrides read the public fields at call time, so a test can alter the template
    // after the fixture is built and the inventory sees it on its next question.
    bool RequiresAmmo() const override { return requireAmmo; }
    int ClipSize() const override { return clip; }
    const std::vector<std::shared_ptr<game::Item>>& AmmoItems() const override { return ammo; }
};

// A character with an inventory, a database of the common item kinds, and a log of the inventory's events.
class InventoryFixture : public CharacterFixture {
public:
    using Event = game::CharacterInventoryManager::InventoryChangeEvent;

protected:
    struct Change {
        std::string instanceId;
        Event event;
        int count;
        // Lets a test compare the whole log in one check, which also catches extra events and a
        // wrong order.
        bool operator==(const Change&) const = default;
    };

    InventoryFixture() : items(world) {
        ammo = items.Add("a0000000-0000-0000-0000-000000000001", game::EquipmentSlot::Ammo,
                         game::ItemClass::Ammo);
        bandage = items.Add("a0000000-0000-0000-0000-000000000002", game::EquipmentSlot::FirstAid,
                            game::ItemClass::Consumable);
        bandage->CanUseFromInventory = true;
        money =
            items.Add(game::CharacterControl::currencyId, game::EquipmentSlot::None, game::ItemClass::Money);
        money->NonDeletable = true;
        jacket = items.Add("a0000000-0000-0000-0000-000000000003", game::EquipmentSlot::Chest,
                           game::ItemClass::Armor);
        jacket->StackCount = 1;
        rifle = items.Add(std::make_shared<TestWeapon>(), "a0000000-0000-0000-0000-000000000004",
                          game::EquipmentSlot::Main_Weapon, game::ItemClass::Weapon);
        rifle->StackCount = 1;
        rifle->clip = 8;
        // Needs the ammo template registered above; set earlier, the list would hold a null
        // pointer.
        rifle->ammo = {ammo};
        character = &MakeCharacter("Player", 0, false);
        Frame();  // the character starts and initialises its inventory
        inventory = character->Inventory.Get();
        inventory->Change.Subscribe([this](const game::InventoryItemRef& entry, Event event, int count) {
            // Keeps the id rather than the entry, so the log does not keep removed entries alive.
            changes.push_back({entry->InstanceId, event, count});
        });
    }

    // Makes a loose entry; it belongs to no inventory until a test adds it.
    game::InventoryItemRef Entry(const std::shared_ptr<game::Item>& item, int count) {
        return item->ToInventory(count);
    }

    ItemDatabase items;
    std::shared_ptr<game::Item> ammo, bandage, money, jacket;
    std::shared_ptr<TestWeapon> rifle;
    game::CharacterControl* character = nullptr;
    game::CharacterInventoryManager* inventory = nullptr;
    std::vector<Change> changes;
};

}  // namespace test
