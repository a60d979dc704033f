#pragma once

namespace engine {

// Registers BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody and CharacterJoint with the
// component registry under their class names, so scene and blueprint files can name them. Safe to call more
// than once; the program calls it at start-up, before loading any file.
void RegisterPhysicsTypes();

}  // namespace engine
