/*
 * Keeps equipped entries and last-used entries in two maps keyed by slot. Most methods resolve an
 * entry's template to learn its slot, read that slot through Item, and then compare either
 * InstanceId, for one particular stack, or the template id, for any stack of that kind. Item hides
 * entries whose template is missing, so those checks see their slot as empty, while SetItem,
 * UnEquipSlot and GetHashCode work on the map directly.
 */
#include "game/core/CharacterEquipment.h"

#include "engine/math/Hash.h"
#include "game/core/Item.h"
#include "game/core/SaveHash.h"
#include "game/core/StableHash.h"

namespace game {
namespace {

// Save format constants of the equipment hash.
constexpr int kEmptyHash = 0x2E5BF271;
constexpr int kMapMultiplier = 0x01000193;

}  // namespace

void CharacterEquipment::Fields(engine::RecordFields<CharacterEquipment>& f) {
    f.Add("SkinId", &CharacterEquipment::SkinId)
        .Add("EquipmentMap", &CharacterEquipment::EquipmentMap)
        .Add("UseMap", &CharacterEquipment::UseMap);
}

InventoryItemRef CharacterEquipment::Item(EquipmentSlot slot) const {
    const InventoryItemRef* stored = EquipmentMap.TryGet(slot);
    if (stored == nullptr || *stored == nullptr || (*stored)->Item() == nullptr) return nullptr;
    return *stored;
}

void CharacterEquipment::SetItem(EquipmentSlot slot, InventoryItemRef entry) {
    // The slot is still written below, so it exists in the map and counts as a pair in
    // GetHashCode.
    if (entry != nullptr && entry->Item() == nullptr) entry = nullptr;
    EquipmentMap.Set(slot, std::move(entry));
}

void CharacterEquipment::EquipItem(const InventoryItemRef& entry, bool toggle) {
    const auto item = entry != nullptr ? entry->Item() : nullptr;
    if (item == nullptr) return;
    const InventoryItemRef current = Item(item->EquipmentSlot);
    // Without toggle, equipping a stack that is already in place just stores it again; a different
    // stack in the slot is replaced either way.
    if (toggle && current != nullptr && current->InstanceId == entry->InstanceId) {
        EquipmentMap.Remove(item->EquipmentSlot);
    } else {
        EquipmentMap.Set(item->EquipmentSlot, entry);
    }
}

bool CharacterEquipment::UnEquipItemInstance(const InventoryItemRef& entry) {
    const auto item = entry != nullptr ? entry->Item() : nullptr;
    if (item == nullptr) return false;
    const InventoryItemRef current = Item(item->EquipmentSlot);
    // Another stack of the same template stays equipped, because the InstanceId has to match.
    if (current == nullptr || current->InstanceId != entry->InstanceId) return false;
    return EquipmentMap.Remove(item->EquipmentSlot);
}

bool CharacterEquipment::UnEquipSlot(EquipmentSlot slot) {
    // Bypasses Item, so a slot holding an absent entry or one without a template can be removed
    // too.
    return EquipmentMap.Remove(slot);
}

bool CharacterEquipment::IsEquipedSlot(EquipmentSlot slot, InventoryItemRef& entry) const {
    // The out parameter is overwritten even when the answer is false, and is then null.
    entry = Item(slot);
    return entry != nullptr;
}

bool CharacterEquipment::IsEquippedInstance(const InventoryItemRef& entry) const {
    const auto item = entry != nullptr ? entry->Item() : nullptr;
    // Blank ids are refused first because two entries without an id would compare as equal and
    // pass for the same stack.
    if (item == nullptr || item->EquipmentSlot == EquipmentSlot::None ||
        InventoryItem::IsBlank(entry->InstanceId))
        return false;
    const InventoryItemRef current = Item(item->EquipmentSlot);
    return current != nullptr && current->InstanceId == entry->InstanceId;
}

bool CharacterEquipment::IsEquipped(const game::Item& item) const {
    const InventoryItemRef current = Item(item.EquipmentSlot);
    return current != nullptr && current->Id == item.id;
}

bool CharacterEquipment::IsEquipped(const InventoryItemRef& entry) const {
    const auto item = entry != nullptr ? entry->Item() : nullptr;
    if (item == nullptr) return false;
    const InventoryItemRef current = Item(item->EquipmentSlot);
    return current != nullptr && current->Id == entry->Id;
}

bool CharacterEquipment::HasUseSlot(const InventoryItemRef& entry) const {
    const auto item = entry != nullptr ? entry->Item() : nullptr;
    if (item == nullptr) return false;
    const InventoryItemRef* used = UseMap.TryGet(item->EquipmentSlot);
    // Compares the resolved template objects rather than their ids, so both entries must resolve
    // to the same object.
    return used != nullptr && *used != nullptr && (*used)->Item() == item;
}

void CharacterEquipment::RemeberUseSlot(const InventoryItemRef& entry) {
    const auto item = entry != nullptr ? entry->Item() : nullptr;
    // Overwrites the entry remembered earlier for that slot.
    if (item != nullptr) UseMap.Set(item->EquipmentSlot, entry);
}

int CharacterEquipment::GetHashCode() const {
    int hash = kEmptyHash;
    if (EquipmentMap.Count() > 0) {
        int values = 0;
        // XOR makes the order of the pairs irrelevant: entry hashes 5 and 3 give 6 either way. The
        // slot key itself is not mixed in.
        for (const auto& [slot, entry] : EquipmentMap.Pairs())
            values ^= StableHash(entry);
        // Replaces the starting value instead of extending it, so kEmptyHash counts only when the
        // map has no pairs.
        hash = SaveHash::Term(values, kMapMultiplier);
    }
    if (!SkinId.empty()) hash = engine::Hash::Multiply(hash, SaveHash::Text(SkinId));
    return hash;
}

}  // namespace game
