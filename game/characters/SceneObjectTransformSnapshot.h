#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ISceneObjectTransform.h"
#include "game/core/TransformSnapshot.h"

namespace game {

// A fixed place with the scene object it belongs to (a character's start position, an anchor point).
class SceneObjectTransformSnapshot final : public ISceneObjectTransform {
public:
    SceneObjectTransformSnapshot() = default;
    SceneObjectTransformSnapshot(const engine::Vector3& position, engine::GameObject* owner)
        : sceneObject(owner), m_snapshot{position, {}, {}} {}
    SceneObjectTransformSnapshot(const engine::Vector3& position, const engine::Vector3& forward,
                                 engine::GameObject* owner)
        : sceneObject(owner), m_snapshot{position, forward, {}} {}

    TransformSnapshot transformSnapshot() const override { return m_snapshot; }

    engine::Handle<engine::GameObject> sceneObject;

private:
    TransformSnapshot m_snapshot;
};

}  // namespace game
