/*
 * Implements an inventory stack that holds only a template id and its own counts, and answers
 * questions about its kind and price by looking the template up anew on each call. The lookup in
 * Item() goes through the registered ITemplateLookup, and the predicates, Weapon() and SellPrice()
 * build on it, so without a template they answer false, null or 0. Entries made in code get their
 * InstanceId in the constructor, while a JSON read goes through ForReading, then the fields, then
 * FinishReading.
 */
#include "game/core/InventoryItem.h"

#include <algorithm>
#include <cstdint>

#include "game/core/Guid.h"
#include "game/core/ITemplateLookup.h"
#include "game/core/Item.h"
#include "game/core/Provider.h"
#include "game/core/SaveHash.h"
#include "game/core/TemplateDataBase.h"
#include "game/core/Weapon.h"

namespace game {
namespace {

// Save format constants of the entry hash.
constexpr int kHashSeed = 0x1B873593;
constexpr int kHashMultiplier = 486187739;

}  // namespace

InventoryItem::InventoryItem() : InstanceId(Guid::NewText()) {}

// Uses new because std::make_shared cannot reach the private constructor. That constructor draws
// no GUID, and so does not advance the engine random as Guid::NewText would.
std::shared_ptr<InventoryItem> InventoryItem::ForReading() {
    return std::shared_ptr<InventoryItem>(new InventoryItem(Unidentified{}));
}

// Must run after the fields are read, or a stored InstanceId would overwrite a GUID drawn for
// nothing.
void InventoryItem::FinishReading() {
    if (InstanceId.empty()) InstanceId = Guid::NewText();
}

InventoryItem::InventoryItem(std::string id, int count)
    : Id(std::move(id)), Count(count), InstanceId(Guid::NewText()) {}

void InventoryItem::Fields(engine::RecordFields<InventoryItem>& f) {
    f.Add("Id", &InventoryItem::Id)
        .Add("Count", &InventoryItem::Count)
        .Add("Charges", &InventoryItem::Charges)
        .Add("InstanceId", &InventoryItem::InstanceId)
        .Add("Variant", &InventoryItem::Variant);
}

std::shared_ptr<game::Item> InventoryItem::Item() const {
    const ITemplateLookup* lookup = Provider<ITemplateLookup>::Get();
    TemplateDataBase* templates = lookup != nullptr ? lookup->Templates() : nullptr;
    if (templates == nullptr || Id.empty()) return nullptr;
    return templates->Find<game::Item>(Id);
}

std::shared_ptr<game::Weapon> InventoryItem::Weapon() const {
    return std::dynamic_pointer_cast<game::Weapon>(Item());
}

// A StackCount of 0, the template default, counts as stackable; only exactly 1 does not.
bool InventoryItem::IsStackable() const {
    const auto item = Item();
    return item != nullptr && item->StackCount != 1;
}

bool InventoryItem::IsWeapon() const {
    const auto item = Item();
    return item != nullptr && item->ItemClass == ItemClass::Weapon;
}

bool InventoryItem::IsConsumable() const {
    const auto item = Item();
    return item != nullptr && item->ItemClass == ItemClass::Consumable;
}

bool InventoryItem::IsArmor() const {
    const auto item = Item();
    return item != nullptr && item->ItemClass == ItemClass::Armor;
}

bool InventoryItem::IsUsable() const {
    return IsArmor() || IsWeapon() || IsConsumable();
}

// Wider than the item class: a consumable whose slot is FirstAid can be equipped too.
bool InventoryItem::IsEquipable() const {
    const auto item = Item();
    return item != nullptr && (item->ItemClass == ItemClass::Weapon || item->ItemClass == ItemClass::Armor ||
                               item->EquipmentSlot == EquipmentSlot::FirstAid);
}

bool InventoryItem::IsDeletable() const {
    const auto item = Item();
    return item != nullptr && !item->NonDeletable;
}

int InventoryItem::SellPrice() const {
    const auto item = Item();
    if (item == nullptr) return 0;
    // In integers: the single-precision form (price / quantity × count) truncates whole stacks to one less,
    // for example 1 / 41 × 41 to 0.
    const std::int64_t price = std::max(item->SellPrice(), 1);
    // A Quantity of 0 or less counts as 1, which keeps the division below defined.
    const std::int64_t quantity = std::max(item->Quantity, 1);
    // A price of 10 for a Quantity of 4 gives 10 * 3 / 4 = 7 for a stack of 3, and 10 for 4 or
    // more.
    const std::int64_t count = std::min<std::int64_t>(Count, quantity);
    return static_cast<int>(price * count / quantity);
}

int InventoryItem::GetHashCode() const {
    if (IsBlank(Id)) return 0;
    int hash = kHashSeed;
    // Each step feeds its result to the next, so the order of the fields shapes the hash as much
    // as the constants do.
    hash = SaveHash::Chain(hash, kHashMultiplier, SaveHash::Text(Id));
    hash = SaveHash::Chain(hash, kHashMultiplier, Count);
    hash = SaveHash::Chain(hash, kHashMultiplier, Charges);
    return hash;
}

bool SameEntry(const InventoryItem* a, const InventoryItem* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->Equals(*b);
}

}  // namespace game
