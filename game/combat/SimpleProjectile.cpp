/*
 * Launches the object each time it is enabled by giving its body a velocity along the object's up
 * axis, and destroys it at its first contact; without a body it only logs a warning.
 */
#include "game/combat/SimpleProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void SimpleProjectile::OnEnable() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body == nullptr) {
        engine::Log::Warning("SimpleProjectile on '{}': no Rigidbody on the object; it does not fly",
                             gameObject().name());
        return;
    }
    body->SetVelocity(transform().up() * Speed);
}

void SimpleProjectile::OnCollisionEnter(const engine::Collision&) {
    engine::Object::Destroy(&gameObject());
}

}  // namespace game
