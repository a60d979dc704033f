#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ParticleFXType.h"

namespace game {

// A live effect that goes back to its pool once its lifetime has passed. Identified by its object's id.
struct PooledParticle {
    int id = 0;  // the effect object's instance id
    engine::Handle<engine::GameObject> obj;
    float startTime = 0.0f;  // game (scaled) time at creation
    float lifeTime = 0.0f;   // seconds
    ParticleFXType type = ParticleFXType::None;

    bool operator==(const PooledParticle& other) const { return id == other.id; }
};

struct PooledParticleHash {
    std::size_t operator()(const PooledParticle& particle) const { return std::hash<int>{}(particle.id); }
};

}  // namespace game
