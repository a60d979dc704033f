/*
 * Keeps a character's item stacks and announces each change through events. Init or Bind fills
 * Items from a saved list by way of Add, then points the equipment slots at the resulting stacks.
 * Additions meet in AddEntry and counted removals in TakeFrom; both mark the manager dirty before
 * they return a changed stack. SyncList or FlushToProfile later clears that mark and rewrites the
 * bound list from Items. Equipment and inventory share the same entry objects, so a count or
 * charge changed through one shows in the other.
 */
#include "game/characters/CharacterInventoryManager.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/characters/CharacterControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/IWeaponTemplate.h"
#include "game/core/Item.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {
namespace {

bool IsWeaponSlot(EquipmentSlot slot) {
    return slot == EquipmentSlot::Main_Weapon || slot == EquipmentSlot::Secondary_Weapon ||
           slot == EquipmentSlot::RangedThrowable;
}

}  // namespace

void CharacterInventoryManager::Init(std::vector<InventoryItemRef>* targetList, CharacterEquipment* equipment,
                                     CharacterControl* owner) {
    Items.clear();
    Owner = owner;
    m_equipment = equipment;
    // Tests the previous binding, so it has to run before m_targetList is replaced below.
    if (m_targetList != nullptr && targetList == nullptr) PendingProfileChanges::Remove(*this);
    // Goes out ahead of the Add events of the refill, so listeners can drop the old entries first.
    // It carries an empty item, since no single entry is meant.
    Change.Raise(std::make_shared<InventoryItem>(), InventoryChangeEvent::Clear, 0);
    m_targetList = targetList;
    if (m_targetList == nullptr) return;
    PendingProfileChanges::Add(*this);
    // The list is outside input: an entry repeating an earlier InstanceId would break removal by identity.
    std::unordered_set<std::string> seen;
    // Works on a copy because CopyToTarget clears and refills the bound vector; a listener that
    // flushes during one of the Adds would otherwise invalidate this loop.
    const std::vector<InventoryItemRef> saved = *m_targetList;
    for (const InventoryItemRef& entry : saved) {
        if (entry == nullptr || entry->Item() == nullptr) continue;
        if (!seen.insert(entry->InstanceId).second) {
            engine::Log::Warning("Inventory entry {} of item {} repeats an earlier entry; skipped",
                                 entry->InstanceId, entry->Id);
            continue;
        }
        Add(entry, entry->Count);
    }
    // Has to follow the whole refill, since merging decides which entries remain in Items.
    RelinkEquipment();
}

void CharacterInventoryManager::Bind(std::shared_ptr<CharacterProfile> profile, CharacterControl* owner) {
    // Init keeps raw pointers into the profile, so the shared pointer is stored here for as long
    // as they are in use.
    m_profile = std::move(profile);
    if (m_profile == nullptr) return Init(nullptr, nullptr, owner);
    Init(&m_profile->Inventory, &m_profile->Equipment, owner);
}

// A loaded equipment record holds copies; weapons fire from and reload into the equipped entry, so it must
// be the very stack of the list (else the list and the slot drift apart and unloading duplicates charges).
void CharacterInventoryManager::RelinkEquipment() {
    CharacterEquipment& equipment = Equipment();
    for (CharacterEquipmentMap* map : {&equipment.EquipmentMap, &equipment.UseMap}) {
        // The pairs are taken before the loop, which writes to the same map through Set.
        const auto pairs = map->Pairs();
        for (const auto& [slot, copy] : pairs) {
            if (copy == nullptr) continue;
            InventoryItemRef own;
            // An equipped entry may have been merged into another stack during loading, so its
            // InstanceId is gone from the list; equipment slots then fall back to the first stack
            // of the same Id. UseMap takes an exact instance match alone. With no match the slot
            // keeps what it had.
            if (TryGetItemByInstance(copy->InstanceId, own) ||
                (map == &equipment.EquipmentMap && TryGetItem(copy->Id, own)))
                map->Set(slot, own);
        }
    }
}

bool CharacterInventoryManager::TryGetItem(std::string_view id, InventoryItemRef& entry) const {
    for (const InventoryItemRef& item : Items) {
        if (item->Id == id) {
            entry = item;
            return true;
        }
    }
    // The entry is cleared on a miss, which lets AddEntry and Find ignore the returned flag and
    // test the pointer.
    entry = nullptr;
    return false;
}

bool CharacterInventoryManager::TryGetItem(std::string_view id, std::string_view instanceId,
                                           InventoryItemRef& entry) const {
    for (const InventoryItemRef& item : Items) {
        if (item->Id == id && item->InstanceId == instanceId) {
            entry = item;
            return true;
        }
    }
    entry = nullptr;
    return false;
}

bool CharacterInventoryManager::TryGetItemByInstance(std::string_view instanceId,
                                                     InventoryItemRef& entry) const {
    for (const InventoryItemRef& item : Items) {
        if (item->InstanceId == instanceId) {
            entry = item;
            return true;
        }
    }
    entry = nullptr;
    return false;
}

bool CharacterInventoryManager::Contains(std::string_view id) const {
    InventoryItemRef entry;
    // Looks at the first stack alone: with stacks of 0 and 5 this answers false, while
    // GetTotalItems answers 5.
    return TryGetItem(id, entry) && entry->Count > 0;
}

bool CharacterInventoryManager::Contains(const game::Item& item) const {
    return Contains(item.id);
}

bool CharacterInventoryManager::ContainsInstance(const InventoryItem& entry) const {
    InventoryItemRef found;
    return TryGetItem(entry.Id, entry.InstanceId, found) && found->Count > 0;
}

int CharacterInventoryManager::GetTotalItems(std::string_view id) const {
    int total = 0;
    for (const InventoryItemRef& item : Items)
        if (item->Id == id) total += item->Count;
    return total;
}

InventoryItemRef CharacterInventoryManager::GetAmmo(const game::Item& weapon) const {
    const IWeaponTemplate* rules = IWeaponTemplate::Of(&weapon);
    if (rules == nullptr || !rules->RequiresAmmo()) return nullptr;
    // The weapon's own order of ammunition decides which type is chosen, not the order of the
    // inventory.
    for (const std::shared_ptr<game::Item>& ammo : rules->AmmoItems()) {
        InventoryItemRef entry;
        if (ammo != nullptr && TryGetItem(ammo->id, entry)) return entry;
    }
    return nullptr;
}

bool CharacterInventoryManager::Add(const InventoryItemRef& entry, int count) {
    return AddEntry(entry, count) != nullptr;
}

InventoryItemRef CharacterInventoryManager::AddEntry(const InventoryItemRef& entry, int count) {
    if (entry == nullptr) return nullptr;
    const auto item = entry->Item();
    if (item == nullptr) {
        engine::Log::Error("inventory of '{}': no item template has id '{}'; not added", gameObject().name(),
                           entry->Id);
        return nullptr;
    }
    InventoryItemRef stack;
    TryGetItem(entry->Id, stack);
    const auto stackItem = stack != nullptr ? stack->Item() : nullptr;
    InventoryItemRef received;
    // Nothing is split between stacks. With StackCount 30 and 25 held, adding 5 reaches 30 and
    // merges, while adding 10 would reach 35 and becomes a separate entry of 10. A StackCount of 0
    // means no limit. The test uses the first stack of the Id, even if a later one has room.
    if (stackItem == nullptr || !stack->IsStackable() ||
        (stackItem->StackCount != 0 && stackItem->StackCount < stack->Count + count)) {
        // The caller's entry object itself joins the list, and its Count is overwritten by the
        // requested count.
        entry->Count = count;
        // A negative Variant means none was chosen yet; one already chosen is kept, so an item
        // looks the same after loading or moving.
        if (item->Variants > 0 && entry->Variant < 0)
            entry->Variant = engine::Random::Range(0, item->Variants);
        Items.push_back(entry);
        Change.Raise(entry, InventoryChangeEvent::Add, count);
        received = entry;
    } else {
        // The refusal leaves the stack and IsDirty untouched, and the nullptr makes MoveAll keep
        // the entry at its source.
        if (stackItem->Unique) {
            ItemStackFull.Raise(stack);
            return nullptr;
        }
        stack->Count += count;
        Change.Raise(stack, InventoryChangeEvent::Update, count);
        received = stack;
    }
    // Back into the slot it was last used up in. The stack that took the items is equipped, not the given
    // entry, which after a merge belongs to no list.
    CharacterEquipment& equipment = Equipment();
    if (equipment.Item(item->EquipmentSlot) == nullptr && equipment.HasUseSlot(entry))
        equipment.EquipItem(received, false);
    IsDirty = true;
    return received;
}

bool CharacterInventoryManager::MoveAll(const InventoryItemRef& entry, CharacterInventoryManager& target) {
    // Added there before it is deleted here, so a refused move loses nothing. For a moment both
    // lists may hold the same object.
    if (!target.AddAll(entry)) return false;
    Delete(entry);
    return true;
}

InventoryItemRef CharacterInventoryManager::Find(std::string_view id, std::string_view instanceId) const {
    InventoryItemRef entry;
    // A given InstanceId decides alone; the id is then not compared.
    if (!instanceId.empty())
        TryGetItemByInstance(instanceId, entry);
    else
        TryGetItem(id, entry);
    return entry;
}

void CharacterInventoryManager::Remove(std::string_view id, std::string_view instanceId, int count) {
    if (!instanceId.empty()) {
        // The named stack answers for the whole count; other stacks of the item are not drawn on.
        if (InventoryItemRef entry = Find(id, instanceId)) TakeFrom(entry, count);
        return;
    }
    // By id the stacks give in list order until the count is met; the last one takes what is left.
    std::vector<InventoryItemRef> stacks;
    // Collected first because TakeFrom may erase from Items while the stacks are being worked
    // through.
    for (const InventoryItemRef& item : Items)
        if (item->Id == id) stacks.push_back(item);
    int left = count;
    for (std::size_t i = 0; i < stacks.size() && left > 0; ++i) {
        const bool last = i + 1 == stacks.size();
        // With stacks of 3 and 5, removing 6 takes 3 and 3 and leaves 2 in the second. Removing 10
        // takes 3 and 7; the second falls to -2, which TakeFrom treats as used up.
        const int take = last ? left : std::min(stacks[i]->Count, left);
        if (take <= 0) continue;
        left -= TakeFrom(stacks[i], take);
    }
}

// The reference must not point at an element of Items: the erase below shifts those elements while
// entry is still in use. Remove therefore passes its own copies.
int CharacterInventoryManager::TakeFrom(const InventoryItemRef& entry, int count) {
    entry->Count -= count;
    if (entry->Count < 1) {
        if (!entry->IsDeletable()) {
            entry->Count = 0;
        } else {
            std::erase_if(Items, [&](const InventoryItemRef& item) { return SameEntry(item, entry); });
            // The slot is remembered before RemoveComplete goes out, so that listeners which
            // change the equipment come after it.
            Equipment().RemeberUseSlot(entry);
            RemoveComplete.Raise(entry);
        }
    }
    // A non-deletable stack held at 0 announces itself too, so the screens show the 0.
    IsDirty = true;
    Change.Raise(entry, InventoryChangeEvent::Remove, count);
    return count;
}

void CharacterInventoryManager::Remove(const game::Item& item, int count) {
    Remove(item.id, {}, count);
}

void CharacterInventoryManager::RemoveCount(const InventoryItemRef& entry, int count) {
    if (entry != nullptr) Remove(entry->Id, entry->InstanceId, count);
}

void CharacterInventoryManager::RemoveAll(const InventoryItemRef& entry) {
    // The amount is the Count of the given entry, which can differ from the list's stack if the
    // caller holds another object.
    if (entry != nullptr) RemoveCount(entry, entry->Count);
}

void CharacterInventoryManager::Delete(std::string_view id, std::string_view instanceId) {
    const InventoryItemRef entry = Find(id, instanceId);
    if (entry == nullptr) return;
    // Unlike TakeFrom, this ignores IsDeletable and leaves Count alone. After MoveAll the same
    // object may already be in the target's list, where its count must survive.
    std::erase_if(Items, [&](const InventoryItemRef& item) { return SameEntry(item, entry); });
    RemoveComplete.Raise(entry);
    IsDirty = true;
    Change.Raise(entry, InventoryChangeEvent::Remove, entry->Count);
}

void CharacterInventoryManager::Delete(const InventoryItemRef& entry) {
    if (entry != nullptr) Delete(entry->Id, entry->InstanceId);
}

bool CharacterInventoryManager::CanUnload(const InventoryItem& entry) const {
    if (entry.Charges <= 0) return false;
    // Only a weapon's clip holds cartridges; anything else has no ammunition type to give them back as.
    const auto item = entry.Item();
    const IWeaponTemplate* rules = IWeaponTemplate::Of(item.get());
    return rules != nullptr && rules->ClipSize() > 0 && !rules->AmmoItems().empty();
}

void CharacterInventoryManager::UnloadItem(const InventoryItemRef& entry) {
    if (entry == nullptr || !CanUnload(*entry)) return;
    const auto item = entry->Item();
    const std::shared_ptr<game::Item>& ammo = IWeaponTemplate::Of(item.get())->AmmoItems().front();
    // Checked before the clip is emptied, so the charges stay in the weapon when there is no
    // ammunition to turn them into.
    if (ammo == nullptr) {
        engine::Log::Error("Cannot unload {}: its first ammunition type is missing", item->id);
        return;
    }
    const int charges = entry->Charges;
    // Emptied before Add raises its events, so listeners see an unloaded weapon and a nested
    // unload finds nothing to give back twice.
    entry->Charges = 0;
    Add(ammo->ToInventory(charges));
}

void CharacterInventoryManager::UseItem(const InventoryItemRef& entry) {
    if (entry == nullptr) return;
    InventoryItemRef own;
    // The look-up is a guard: an entry that is no longer in this inventory cannot be used or
    // equipped from a stale screen.
    if (!TryGetItemByInstance(entry->InstanceId, own)) return;
    const auto item = entry->Item();
    if (item == nullptr) return;
    if (item->InventoryUseFX != nullptr) {
        if (ParticleFXSystem* effects = ParticleFXSystem::Instance()) effects->PlayUI(*item->InventoryUseFX);
    }
    const EquipmentSlot slot = item->EquipmentSlot;
    // These cases just raise requests; neither counts nor slots change here. A consumable with a
    // slot that is also usable from the inventory raises both events, the equip request first.
    switch (item->ItemClass) {
        case ItemClass::Consumable:
            if (slot != EquipmentSlot::None) EquipUtil.Raise(entry, slot);
            if (item->CanUseFromInventory) Use.Raise(entry, true);
            break;
        case ItemClass::Weapon:
            if (IsWeaponSlot(slot)) EquipWeapon.Raise(entry, slot);
            break;
        case ItemClass::Armor:
            EquipArmor.Raise(entry, slot);
            break;
        default:
            break;
    }
}

void CharacterInventoryManager::SyncList() {
    const std::int64_t frame = engine::Time::FrameCount();
    // A change made after this frame's copy leaves IsDirty set and is copied in a later frame.
    if (!IsDirty || SyncFrame == frame) return;
    SyncFrame = frame;
    IsDirty = false;
    CopyToTarget();
}

void CharacterInventoryManager::FlushToProfile() {
    if (!IsDirty) return;
    IsDirty = false;
    // Flushing ignores the once-a-frame limit but stamps the frame, so SyncList does not copy
    // again in it.
    SyncFrame = engine::Time::FrameCount();
    CopyToTarget();
}

void CharacterInventoryManager::CopyToTarget() {
    if (m_targetList == nullptr) return;
    m_targetList->clear();
    for (const InventoryItemRef& entry : Items)
        if (entry->Item() != nullptr) m_targetList->push_back(entry);
}

void CharacterInventoryManager::OnDestroy() {
    // Only a bound manager was registered by Init, and the registration must not outlast the
    // object.
    if (m_targetList != nullptr) PendingProfileChanges::Remove(*this);
}

}  // namespace game
