#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/PointerBase.h"

namespace game {

// A box the player starts at a random point of, in a level with a random start.
class PlayerStartBoundsPositon final : public PointerBase<PlayerStartBoundsPositon> {
public:
    static void Fields(engine::FieldTable<PlayerStartBoundsPositon>& t) { BaseFields(t); }

    void Awake() override;

    // The world bounds of its box collider; a zero box at the marker without one.
    engine::Bounds Bounds() const;
    // Each coordinate an engine random float between the bounds' ends (both included), drawn x, y, z.
    engine::Vector3 SamplePosition() const;

private:
    engine::Handle<engine::BoxCollider> m_box;
};

}  // namespace game
