/*
 * Turns an object into something the player can collect and hands its entry over when the use
 * ends. Start fills in a missing entry for an authored pickup, while Setup builds colliders, body
 * and entry on an object that may have had none of them. From then on OnStay runs while a
 * character stands in the trigger and begins the use, and UseEnd moves InventoryItem into that
 * character's inventory. CurrentUser links the two: OnStay ignores the character it names until
 * UseEnd clears it.
 */
#include "game/characters/Pickable.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/IWeaponHit.h"
#include "game/characters/WeaponControl.h"
#include "game/core/ILevelQuestItems.h"
#include "game/core/Layers.h"
#include "game/core/Provider.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {

namespace {

constexpr float kPickupRadius = 1.5f;  // m in the world, whatever the object's scale
constexpr float kPickupMass = 10.0f;   // kg
constexpr float kFXLifetime = 2.0f;    // s

}  // namespace

void Pickable::Fields(engine::FieldTable<Pickable>& t) {
    t.Add("QuestItem", &Pickable::QuestItem);
    t.Add("Highlight", &Pickable::Highlight);
    t.Add("Item", &Pickable::Item);
}

void Pickable::Awake() {
    CanBeUsed = true;
}

void Pickable::Start() {
    UsableTrigger::Start();
    // An authored entry takes precedence; only a missing one is built from Item.
    if (InventoryItem == nullptr && Item != nullptr) InventoryItem = Item->ToInventory(1);
    const ILevelQuestItems* quests = Provider<ILevelQuestItems>::Get();
    // When the level already holds the quest item, the pickup switches itself off at start instead
    // of offering it again.
    if (QuestItem != nullptr && quests != nullptr && quests->HasQuestItem(*QuestItem)) StopCollision();
}

void Pickable::Setup(std::shared_ptr<const engine::CollisionMesh> mesh) {
    engine::GameObject& object = gameObject();
    // Components already on the object are reused, so calling Setup on an object that has them
    // adds no second collider or body.
    auto* hull = GetComponent<engine::MeshCollider>();
    if (hull == nullptr) hull = object.AddComponent<engine::MeshCollider>();
    auto* sphere = GetComponent<engine::SphereCollider>();
    if (sphere == nullptr) sphere = object.AddComponent<engine::SphereCollider>();
    if (mesh != nullptr) hull->SetMesh(std::move(mesh));
    hull->SetConvex(true);

    // An entry whose Id matches Item is kept as it is; only a missing or different one is replaced
    // by a fresh single item.
    if (Item == nullptr)
        engine::Log::Error("Pickup {} has no item to hand over", object.name());
    else if (InventoryItem == nullptr || InventoryItem->Id != Item->id)
        InventoryItem = Item->ToInventory(1);

    const float scale = transform().lossyScale().x;
    // The radius is divided by the x scale to cancel the object's scaling: at scale 2 it becomes
    // 0.75, which spans 1.5 m in the world. A zero scale cannot be divided by and takes 1.5
    // unchanged.
    sphere->SetRadius(scale != 0.0f ? kPickupRadius / scale : kPickupRadius);
    sphere->SetCenter(engine::Vector3::Zero());
    sphere->SetIsTrigger(true);
    sphere->SetEnabled(true);

    auto* body = GetComponent<engine::Rigidbody>();
    if (body == nullptr) body = object.AddComponent<engine::Rigidbody>();
    body->SetMass(kPickupMass);
    body->SetDetectCollisions(true);
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->SetIsKinematic(false);
    body->SetUseGravity(true);

    // A dropped weapon no longer fires or hits.
    if (auto* weapon = GetComponent<WeaponControl>()) weapon->SetEnabled(false);
    // IWeaponHit is looked for by casting each behaviour, so a component of whatever type is
    // switched off as long as it implements that interface.
    std::vector<engine::Behaviour*> behaviours;
    GetComponents(behaviours);
    for (engine::Behaviour* behaviour : behaviours)
        if (dynamic_cast<IWeaponHit*>(behaviour) != nullptr) behaviour->SetEnabled(false);

    object.SetLayer(static_cast<int>(Layers::Pickable));
    // Has to come after the sphere is made a trigger and sized, because FindSphere skips spheres
    // that are not triggers and records the radius it finds as the one to grow from and return to.
    FindSphere();
}

void Pickable::StopCollision() {
    gameObject().SetActive(false);
}

void Pickable::OnStay(CharacterControl& character) {
    if (!character.CanUse()) {
        character.Fields.LootTime = engine::Time::time();
        return;
    }
    if (CurrentUser() == &character) return;
    if (!OfferAndBeginUse(character)) return;
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    if (effects != nullptr && Item != nullptr && Item->PickupFX != ParticleFXType::None)
        effects->Create(Item->PickupFX, character.transform().position(), engine::Quaternion::Identity(),
                        nullptr, kFXLifetime);
}

void Pickable::UseEnd(CharacterControl& user) {
    CharacterInventoryManager* inventory = user.Inventory.Get();
    if (InventoryItem == nullptr || inventory == nullptr) {
        // Without an entry or an inventory nothing changes hands and the object stays active, as
        // it also does when Add returns false.
        engine::Log::Error("Pickup {} cannot hand {} over to {}", gameObject().name(),
                           InventoryItem == nullptr ? "anything" : InventoryItem->Id, user.GetName());
    } else if (inventory->Add(InventoryItem)) {
        StopCollision();
    }
    if (QuestItem != nullptr) {
        if (ILevelQuestItems* quests = Provider<ILevelQuestItems>::Get()) quests->LootQuestItem(*QuestItem);
    }
    // Until this is cleared, OnStay returns early for the same character, who could then not try
    // again after a refused Add.
    SetCurrentUser(nullptr);
}

}  // namespace game
