#pragma once

#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/physics/MeshCollider.h"
#include "game/characters/UsableTrigger.h"
#include "game/core/InventoryItem.h"
#include "game/core/Item.h"
#include "game/core/QuestItem.h"

namespace game {

// A single thing lying in the world that the player picks up: an authored pickup, or a weapon a character
// dropped (made one by Setup). The player stands in its sphere, presses loot, and after the short use the
// entry goes into the player's inventory and the object goes away.
class Pickable final : public UsableTrigger {
public:
    std::shared_ptr<game::QuestItem> QuestItem;  // recorded as collected once picked up
    bool Highlight = false;
    std::shared_ptr<game::Item> Item;
    InventoryItemRef InventoryItem;  // what is handed over; made from Item (one of it) when not authored
    bool CanBeUsed = false;

    static void Fields(engine::FieldTable<Pickable>& t);

    void Awake() override;
    void Start() override;

    // Makes this object a pickup: a convex mesh collider (taking `mesh` when given), a 1.5 m trigger
    // sphere, a free rigid body of 10 kg, the entry of Item, the weapon's own components switched off and
    // the Pickable layer.
    void Setup(std::shared_ptr<const engine::CollisionMesh> mesh);
    // The object goes away.
    void StopCollision();

    void OnStay(CharacterControl& character) override;

    float UseDuration() const override { return 0.0f; }
    void UseEnd(CharacterControl& user) override;
};

}  // namespace game
