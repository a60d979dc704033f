#pragma once

#include <unordered_map>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "game/characters/GenericTransformMappings.h"
#include "game/characters/HitPart.h"

namespace game {

// Which body part each bone of a character's rig is, by the bone transform's instance id.
class HitBoxTransforms {
public:
    std::unordered_map<int, HitPart> HitBoxPartsMap;

    // Both clear the map first and skip bones the rig lacks.
    void MapHumanoid(const engine::Animator& animator);
    void MapGeneric(const GenericTransformMappings& mappings);
    // None for a transform that was never mapped.
    HitPart GetHitBoxPart(const engine::Transform& transform) const;

private:
    void Map(const engine::Transform* transform, HitPart part);
};

}  // namespace game
