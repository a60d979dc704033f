#pragma once

#include "engine/assets/JsonRecord.h"
#include "game/core/ParticleFXType.h"

namespace game {

// How many times the default number of copies of one effect kind the effects system preloads.
struct ParticlePreloadMultiplier {
    ParticleFXType FxType = ParticleFXType::None;
    int Multiplier = 1;

    bool operator==(const ParticlePreloadMultiplier&) const = default;

    static void Fields(engine::RecordFields<ParticlePreloadMultiplier>& f) {
        f.Add("FxType", &ParticlePreloadMultiplier::FxType);
        f.Add("Multiplier", &ParticlePreloadMultiplier::Multiplier);
    }
};

}  // namespace game
