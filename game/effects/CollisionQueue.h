#pragma once

#include <cstddef>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/core/ParticleFXType.h"

namespace game {

class CharacterControl;

// One request for an impact effect, made by a hit and worked off by the effects system; also the placement
// record of a decal. Two requests are the same request when their position, magnitude, frame and both kinds
// are equal, whoever made or took the hit.
struct CollisionQueue {
    static constexpr float kDefaultDuration = 3.0f;

    engine::Handle<CharacterControl> source;  // the attacker
    engine::Handle<CharacterControl> target;  // the character hit; empty for scenery
    engine::Vector3 position;                 // world point of the effect
    engine::Vector3 normal;                   // the effect faces along it
    float magnitude = 0.0f;
    int frame = 0;                                      // engine frame count of the request
    engine::Handle<engine::Transform> AttachTransform;  // parent of the effect, or empty
    ParticleFXType FxType = ParticleFXType::None;       // None: no effect
    ParticleFXType ExtraFxType = ParticleFXType::None;  // a second effect at the same point
    float duration = 0.0f;                              // seconds; 0 or less means kDefaultDuration
    bool Mandatory = false;  // shown even when the target already had an effect this frame

    // How long the request's effects live.
    float Lifetime() const { return duration > 0.0f ? duration : kDefaultDuration; }

    bool operator==(const CollisionQueue& other) const {
        // Exact, unlike Vector3's ==, so that equal requests hash alike.
        return position.x == other.position.x && position.y == other.position.y &&
               position.z == other.position.z && magnitude == other.magnitude && frame == other.frame &&
               FxType == other.FxType && ExtraFxType == other.ExtraFxType;
    }
};

// Combines position x and z, magnitude and frame, so equal requests hash alike.
struct CollisionQueueHash {
    std::size_t operator()(const CollisionQueue& request) const;
};

}  // namespace game
