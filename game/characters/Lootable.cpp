/*
 * Runs a lootable container, either standing alone or hanging from a character's body. A character
 * staying in its trigger is offered the use; when the use ends, the table, rolled at most once,
 * moves into that character's inventory, followed by the owner's lootable items if the template
 * says so. Whatever does not move stays for the next loot, and an emptied container is retired.
 * Start must have run before the trigger reacts.
 */
#include "game/characters/Lootable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/LootManager.h"
#include "game/core/ILevelQuestItems.h"
#include "game/core/ILevelRandom.h"
#include "game/core/Item.h"
#include "game/core/Provider.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {

namespace {

// A squared distance, so no root is needed: 0.05 m² is a move of about 0.22 m.
constexpr float kNavmeshMoveSq = 0.05f;  // m² moved before the container is snapped again
constexpr float kNavmeshSearch = 1.0f;   // m
constexpr float kBodyPushMin = 6.0f;     // N·s, upward on the body's chest when looting starts
constexpr float kBodyPushMax = 9.0f;
constexpr float kFXLifetime = 2.0f;  // s

}  // namespace

void Lootable::Fields(engine::FieldTable<Lootable>& t) {
    t.Add("QuestItem", &Lootable::QuestItem);
    t.Add("Loot", &Lootable::Loot);
    t.Add("ItemCountMultiplier", &Lootable::ItemCountMultiplier);
    t.Add("NavmeshAdjustPosition", &Lootable::NavmeshAdjustPosition);
    t.Add("Highlight", &Lootable::Highlight);
}

CharacterControl* Lootable::Owner() const {
    // Only the object the container hangs from counts: a crate under a camp's root is nobody's.
    const engine::Transform* parent = transform().parent();
    return parent != nullptr ? parent->GetComponent<CharacterControl>() : nullptr;
}

void Lootable::Awake() {
    // The character may be made before or after its container; whichever comes second links them.
    if (CharacterControl* owner = Owner()) owner->Loot = this;
}

void Lootable::Start() {
    UsableTrigger::Start();
    // UseEnd later takes the owner's items from this inventory.
    if (CharacterControl* owner = Owner()) m_source = owner->Inventory;
    // Opens OnStay, which ignores characters until this point.
    m_ready = true;
    const ILevelQuestItems* quests = Provider<ILevelQuestItems>::Get();
    // A container whose quest item the level already reports is retired at once, so it cannot be
    // looted again.
    if (QuestItem != nullptr && quests != nullptr && quests->HasQuestItem(*QuestItem)) StopCollision();
}

void Lootable::Update() {
    if (!NavmeshAdjustPosition) return;
    const engine::Vector3 position = transform().position();
    // Measured from the last snapped position rather than the last frame, so slow drifting adds up
    // until it triggers a snap.
    if (engine::Vector3::SqrDistance(position, m_navmeshPosition) <= kNavmeshMoveSq) return;
    engine::NavMeshHit hit;
    // With no navmesh in reach the stored position stays as it was, so the search repeats on the
    // next update.
    if (!engine::NavMesh::SamplePosition(position, hit, kNavmeshSearch, engine::NavMesh::AllAreas)) return;
    transform().SetPosition(hit.position);
    m_navmeshPosition = hit.position;
}

// Uses the level's seeded generator for the roll; once rolled, it returns the same list without
// needing a level.
std::vector<InventoryItemRef>& Lootable::GetItems() {
    if (IsLootInitialized) return LootTable;
    ILevelRandom* level = Provider<ILevelRandom>::Get();
    if (level == nullptr) {
        engine::Log::Error("Container {} cannot roll its loot: no level generator", gameObject().name());
        // Counts as rolled even though nothing was, so the error is logged once and later calls
        // return the table as it stands.
        IsLootInitialized = true;
        return LootTable;
    }
    return GetItems(level->LevelRnd());
}

std::vector<InventoryItemRef>& Lootable::GetItems(engine::SeededRandom& rnd) {
    if (IsLootInitialized) return LootTable;
    // Set before the checks below, so a missing table or manager is reported once and not tried
    // again.
    IsLootInitialized = true;
    LootManager* manager = LootManager::Instance();
    if (Loot == nullptr)
        engine::Log::Warning("Container {} has no loot table", gameObject().name());
    else if (manager == nullptr)
        engine::Log::Error("Container {} cannot roll its loot: no LootManager in the scene",
                           gameObject().name());
    else
        manager->GetItems(*Loot, LootTable, rnd);
    return LootTable;
}

// A static container loses only its trigger and stays visible in place; the others are deactivated
// as whole objects.
void Lootable::StopCollision() {
    if (Loot != nullptr && Loot->StaticObject) {
        if (engine::SphereCollider* sphere = Collider()) sphere->SetEnabled(false);
    } else {
        gameObject().SetActive(false);
    }
}

void Lootable::OnStay(CharacterControl& character) {
    if (!m_ready) return;
    if (!character.CanUse()) {
        // Keeps moving to the present while the character cannot use things, so it ends up holding
        // the last such moment.
        character.Fields.LootTime = engine::Time::time();
        return;
    }
    // A body's container does not offer itself to its own character, nor again to the one already
    // using it.
    if (&character == Owner() || &character == CurrentUser()) return;
    // Handed to OfferAndBeginUse rather than run here; it does nothing for a container without an
    // owner or a chest body.
    const auto pushBody = [this] {
        const CharacterControl* owner = Owner();
        engine::Rigidbody* chest = owner != nullptr ? owner->ChestRigidBody.Get() : nullptr;
        if (chest != nullptr)
            chest->AddForce(engine::Vector3::Up() * engine::Random::Range(kBodyPushMin, kBodyPushMax),
                            engine::ForceMode::Impulse);
    };
    if (!OfferAndBeginUse(character, pushBody)) return;
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects != nullptr && Loot != nullptr && Loot->UseFX != ParticleFXType::None)
        effects->Create(Loot->UseFX, character.transform().position(), engine::Quaternion::Identity(),
                        nullptr, kFXLifetime);
}

// Completes a loot in three steps: the container's own table, then the owner's inventory, then
// retiring the container if both gave up everything. Each path ends by clearing the current user,
// which frees the container for the next one.
void Lootable::UseEnd(CharacterControl& user) {
    // Rolls the table now if nothing asked for it earlier; the loop below reads LootTable
    // directly.
    GetItems();
    s_leftovers.clear();
    CharacterInventoryManager* target = user.Inventory.Get();
    // Leaves before anything is moved, so the rolled table is kept for a later user.
    if (target == nullptr) {
        engine::Log::Error("{} has no inventory to loot {} into", user.GetName(), gameObject().name());
        SetCurrentUser(nullptr);
        return;
    }
    // Entries the user's inventory refuses are collected: of three entries with one refused, that
    // one remains in the table.
    for (const InventoryItemRef& entry : LootTable)
        if (entry == nullptr || !target->Add(entry, entry->Count)) s_leftovers.push_back(entry);

    // What the owner cannot hand over stays in its inventory, to be offered again by the next loot; a
    // copy in the table would be handed over twice.
    bool ownerKeepsSome = false;
    CharacterInventoryManager* source = m_source.Get();
    // The last test keeps an inventory from being emptied into itself.
    if (Loot != nullptr && Loot->ToInventory && source != nullptr && source != target) {
        // Iterates over a copy, since MoveAll takes entries out of the inventory being walked.
        const std::vector<InventoryItemRef> owned = source->GetAllItems();
        for (const InventoryItemRef& entry : owned) {
            const std::shared_ptr<game::Item> item = entry != nullptr ? entry->Item() : nullptr;
            // Items that are not lootable stay with the owner and do not keep the container open.
            if (item == nullptr || !item->Lootable) continue;
            if (!source->MoveAll(entry, *target)) ownerKeepsSome = true;
        }
    }
    LootTable = s_leftovers;
    // Quest credit is given only on full emptying; a partial loot leaves both the container and
    // the quest item pending.
    if (LootTable.empty() && !ownerKeepsSome) {
        StopCollision();
        if (QuestItem != nullptr) {
            if (ILevelQuestItems* quests = Provider<ILevelQuestItems>::Get())
                quests->LootQuestItem(*QuestItem);
        }
    }
    SetCurrentUser(nullptr);
}

}  // namespace game
