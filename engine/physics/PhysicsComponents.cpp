/*
 * Pairs six concrete component classes with string keys in the shared registry; their full headers
 * are included because each template call needs the complete type.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    // Files refer to a component by this string, so a renamed key breaks those that use the old
    // one.
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<CharacterJoint>("CharacterJoint");
}

}  // namespace engine
