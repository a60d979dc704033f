#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// A box in a level tile inside which no environment piece may stand: the level's post-processing hides the
// pieces a generated tile covers.
class ExclusionArea final : public engine::Behaviour {
public:
    void Start() override;

    // Deactivates every active leaf transform under `root` (the root included) whose position lies in the
    // world bounds of the area's box; transforms with children stay, whatever their place. An area without
    // an enabled box, or whose box was not yet taken, hides nothing and says so.
    void FindAndExclude(engine::Transform& root) const;

    engine::BoxCollider* BoxCollider() const { return m_box.Get(); }

private:
    engine::Handle<engine::BoxCollider> m_box;
};

}  // namespace game
