#pragma once

#include "engine/core/Handle.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/UnitTrigger.h"

namespace game {

// A player trigger on a sphere: the first trigger sphere of its object. The sphere grows by a fifth while
// the player is inside, so that standing on its edge does not flicker in and out.
class PlayerTriggerBehavior : public UnitTrigger, public engine::ITriggerListener {
public:
    engine::SphereCollider* Collider() const override { return m_sphere.Get(); }
    float AuthoredRadius() const { return m_radius; }

    void Start() override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // The trigger sphere now on the object, taken as the one to watch (its radius as authored).
    void FindSphere();

private:
    engine::Handle<engine::SphereCollider> m_sphere;
    float m_radius = 0.0f;
};

}  // namespace game
