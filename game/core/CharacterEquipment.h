#pragma once

#include <memory>
#include <string>

#include "engine/assets/JsonRecord.h"
#include "game/core/EquipmentSlot.h"
#include "game/core/InventoryItem.h"
#include "game/core/SerializableMap.h"

namespace game {

class Item;

// Slot -> entry; a slot may be present with an absent (empty) entry.
using CharacterEquipmentMap = SerializableMap<EquipmentSlot, InventoryItemRef>;
// Slot -> the entry last used up in that slot.
using CharacterUseMap = SerializableMap<EquipmentSlot, InventoryItemRef>;

// Which entry sits in which slot, and which entry was last used per slot. Entries are held by reference;
// after a load they are copies distinct from the inventory's entries and match them by InstanceId only.
// Every operation that needs an entry's template slot treats an entry whose template is missing as not
// equipped: it answers false and changes nothing.
class CharacterEquipment {
public:
    std::string SkinId;  // template id of the skin; "" for none
    CharacterEquipmentMap EquipmentMap;
    CharacterUseMap UseMap;

    static void Fields(engine::RecordFields<CharacterEquipment>& f);

    // The entry stored for the slot; nullptr when the slot is empty or its entry's template is missing.
    InventoryItemRef Item(EquipmentSlot slot) const;
    // Stores the entry for the slot (adding the slot); an absent entry, or one whose template is missing,
    // is stored as an absent value.
    void SetItem(EquipmentSlot slot, InventoryItemRef entry);

    // Into its template's slot; with toggle, an entry already there (same InstanceId) is unequipped instead.
    void EquipItem(const InventoryItemRef& entry, bool toggle);
    // Removes the entry's slot when that slot holds this very stack (same InstanceId).
    bool UnEquipItemInstance(const InventoryItemRef& entry);
    bool UnEquipComplete(const InventoryItemRef& entry) { return UnEquipItemInstance(entry); }
    bool UnEquipSlot(EquipmentSlot slot);
    bool IsEquipedSlot(EquipmentSlot slot, InventoryItemRef& entry) const;
    // This very stack is equipped; false for an entry with an empty or blank InstanceId.
    bool IsEquippedInstance(const InventoryItemRef& entry) const;
    // Any stack of the template is equipped in the template's slot.
    bool IsEquipped(const game::Item& item) const;
    // Any stack with the entry's template id is equipped in its slot.
    bool IsEquipped(const InventoryItemRef& entry) const;
    bool HasUseSlot(const InventoryItemRef& entry) const;
    void RemeberUseSlot(const InventoryItemRef& entry);

    // Over the equipped entries (in any order) and SkinId; UseMap does not enter it.
    int GetHashCode() const;
};

}  // namespace game
