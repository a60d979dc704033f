#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/JsonRecord.h"

namespace game {

class Item;
class Weapon;

// One stack of one item template in an inventory, a saved place or a loot list. Entries are shared: an
// inventory list and the equipment maps hold the same object while the game runs (std::shared_ptr; an
// empty pointer is an absent entry).
class InventoryItem {
public:
    std::string Id;          // template id (36-character GUID text); "" for none
    int Count = 0;           // items in the stack
    int Charges = 0;         // cartridges in a weapon's clip
    std::string InstanceId;  // identity of this stack: a new GUID text when the entry is made
    int Variant = -1;        // looks variant; -1 = not drawn yet

    InventoryItem();
    InventoryItem(std::string id, int count);

    // Reading an entry from JSON: no InstanceId is drawn before the read, which nearly always sets one;
    // an entry read without one (or with an empty one) gets a new one afterwards.
    static std::shared_ptr<InventoryItem> ForReading();
    void FinishReading();

    static void Fields(engine::RecordFields<InventoryItem>& f);

    // Looked up in the game manager's template database on every call; nullptr when the id names no such
    // template (or there is no database).
    std::shared_ptr<game::Item> Item() const;
    // The same for a weapon template; nullptr when the id names an item that is no weapon.
    std::shared_ptr<game::Weapon> Weapon() const;
    bool IsStackable() const;
    bool IsWeapon() const;
    bool IsConsumable() const;
    bool IsArmor() const;
    bool IsUsable() const;
    bool IsEquipable() const;
    bool IsDeletable() const;
    // What the stack sells for: the template's sell price per Quantity items, for min(Count, Quantity)
    // items, rounded down; 0 without a template.
    int SellPrice() const;

    // Same stack: equal InstanceId texts (ordinal); Count and the rest play no part.
    bool Equals(const InventoryItem& other) const { return InstanceId == other.InstanceId; }
    // 0 when Id is empty or blank; otherwise over Id, Count and Charges (not InstanceId or Variant), so equal
    // stacks of one item hash alike.
    int GetHashCode() const;

    // Empty or only white space: an Id or InstanceId that names nothing.
    static bool IsBlank(std::string_view text) {
        return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
    }

private:
    struct Unidentified {};
    explicit InventoryItem(Unidentified) {}
};

using InventoryItemRef = std::shared_ptr<InventoryItem>;

// The identity rule over references: two absent entries are equal; an absent one never equals a present one.
bool SameEntry(const InventoryItem* a, const InventoryItem* b);
inline bool SameEntry(const InventoryItemRef& a, const InventoryItemRef& b) {
    return SameEntry(a.get(), b.get());
}

inline bool operator==(const InventoryItem& a, const InventoryItem& b) {
    return a.Equals(b);
}

}  // namespace game
