#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/CharacterEquipment.h"
#include "game/core/EquipmentSlot.h"
#include "game/core/InventoryItem.h"
#include "game/core/PendingProfileChanges.h"

namespace game {

class CharacterControl;
class CharacterProfile;
class Item;

// The live inventory of one character: its entries in insertion order, the operations that add, merge,
// remove and use them, and the events that the character and the screens follow. Entries are shared, never
// copied. A bound manager (the player's) works on its profile's equipment record and copies its list into
// the profile's "Inventory" late in any frame in which it changed, at most once a frame; an unbound one
// (an opponent's) keeps its own equipment record and copies nothing.
class CharacterInventoryManager : public engine::Behaviour, public IPendingProfileChange {
public:
    enum class InventoryChangeEvent { Clear = 0, Add = 1, Update = 2, Remove = 3 };

    std::vector<InventoryItemRef> Items;
    engine::Handle<CharacterControl> Owner;
    bool IsDirty = false;
    std::int64_t SyncFrame = -1;

    engine::Event<InventoryItemRef, InventoryChangeEvent, int> Change;
    engine::Event<InventoryItemRef, bool> Use;  // bool: used from the inventory
    engine::Event<InventoryItemRef> ItemStackFull;
    engine::Event<InventoryItemRef, EquipmentSlot> EquipWeapon, EquipArmor, EquipUtil;
    engine::Event<InventoryItemRef> RemoveComplete;

    // The equipment record: the bound profile's, else this manager's own.
    CharacterEquipment& Equipment() { return m_equipment != nullptr ? *m_equipment : m_ownEquipment; }
    const CharacterEquipment& Equipment() const {
        return m_equipment != nullptr ? *m_equipment : m_ownEquipment;
    }
    // The list the entries are copied into; nullptr for an unbound manager.
    const std::vector<InventoryItemRef>* TargetList() const { return m_targetList; }

    // Fills the list from `targetList` and binds to it and to `equipment` (both must outlive the binding;
    // nullptr leaves that part unbound). Entries of unknown templates are skipped, stacks of one stackable
    // item merge, an entry whose InstanceId repeats an earlier one is skipped with a warning, and the
    // equipment's entries are relinked to the list's entries of the same InstanceId.
    void Init(std::vector<InventoryItemRef>* targetList, CharacterEquipment* equipment,
              CharacterControl* owner);
    // Init with the profile's "Inventory" and "Equipment"; the manager keeps the profile alive while bound.
    void Bind(std::shared_ptr<CharacterProfile> profile, CharacterControl* owner);

    // Look-ups: the first match in list order.
    bool TryGetItem(std::string_view id, InventoryItemRef& entry) const;
    bool TryGetItem(std::string_view id, std::string_view instanceId, InventoryItemRef& entry) const;
    bool TryGetItemByInstance(std::string_view instanceId, InventoryItemRef& entry) const;
    // The first entry of that Id holds at least one item.
    bool Contains(const InventoryItem& entry) const { return Contains(entry.Id); }
    bool Contains(std::string_view id) const;
    bool Contains(const game::Item& item) const;
    bool ContainsInstance(const InventoryItem& entry) const;
    int GetTotalItems(std::string_view id) const;
    std::vector<InventoryItemRef>& GetAllItems() { return Items; }
    // The first of the weapon's ammunition templates that has an entry here (its count may be 0); nullptr
    // for a template that is no weapon or needs no ammunition.
    InventoryItemRef GetAmmo(const game::Item& weapon) const;

    // Adds `count` items of the entry: merged into the first stack of its item, or the entry itself
    // appended (a stack limit that the count would pass starts a new entry). A unique item is refused
    // (ItemStackFull with the stack); so is an entry whose template is unknown. An empty slot in which the
    // same item was last used up gets the stack back.
    bool Add(const InventoryItemRef& entry, int count);
    // The same, answering the list entry that took the items (nullptr when refused).
    InventoryItemRef AddEntry(const InventoryItemRef& entry, int count);
    bool Add(const InventoryItemRef& entry) { return entry != nullptr && Add(entry, entry->Count); }
    bool AddAll(const InventoryItemRef& entry) { return Add(entry); }
    // AddAll into `target`, then Delete here when that succeeded.
    bool MoveAll(const InventoryItemRef& entry, CharacterInventoryManager& target);

    // Takes `count` items: from the stack of that InstanceId when it is given, else from the stacks of that
    // id in order until the count is met. A deletable stack that empties leaves the list (its slot is
    // remembered for the next add of the item); a non-deletable one stays at 0.
    void Remove(std::string_view id, std::string_view instanceId, int count);
    void Remove(const game::Item& item, int count);
    void RemoveCount(const InventoryItemRef& entry, int count);
    void RemoveAll(const InventoryItemRef& entry);
    // Takes the whole stack out, without remembering its slot.
    void Delete(std::string_view id, std::string_view instanceId);
    void Delete(const InventoryItemRef& entry);

    // A weapon entry with loaded cartridges, of a weapon with a clip and an ammunition type.
    bool CanUnload(const InventoryItem& entry) const;
    // Moves the loaded cartridges of a weapon entry into a new entry of its first ammunition type.
    void UnloadItem(const InventoryItemRef& entry);

    // Use or equip from the inventory screen: by the item's class, an equip request (EquipUtil, EquipWeapon,
    // EquipArmor) and, for consumables usable from the inventory, Use.
    void UseItem(const InventoryItemRef& entry);

    // Copies the list into the bound profile list, once per frame at most.
    void SyncList();
    void FlushToProfile() override;

    void LateUpdate() override { SyncList(); }
    void OnDestroy() override;

private:
    InventoryItemRef Find(std::string_view id, std::string_view instanceId) const;
    // Takes up to `count` from one stack; answers what it took.
    int TakeFrom(const InventoryItemRef& entry, int count);
    void RelinkEquipment();
    void CopyToTarget();

    CharacterEquipment m_ownEquipment;
    CharacterEquipment* m_equipment = nullptr;
    std::vector<InventoryItemRef>* m_targetList = nullptr;
    std::shared_ptr<CharacterProfile> m_profile;
};

}  // namespace game
