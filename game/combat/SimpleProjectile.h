#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/CollisionListener.h"

namespace game {

// A projectile that only flies: when enabled its body moves along its up axis at Speed, and its first
// contact destroys it. It deals no damage.
class SimpleProjectile final : public engine::Behaviour, public engine::ICollisionListener {
public:
    float Speed = 3.0f;  // m/s

    static void Fields(engine::FieldTable<SimpleProjectile>& t) { t.Add("Speed", &SimpleProjectile::Speed); }

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
