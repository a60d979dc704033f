#include "game/core/SceneObjectExtensions.h"

namespace game::Varnel {

void SceneObjectExtensions::ClearChildren(engine::Transform& transform) {
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < transform.childCount(); ++i)
        children.push_back(&transform.GetChild(i)->gameObject());
    for (engine::GameObject* child : children)
        engine::Object::Destroy(child);
}

}  // namespace game::Varnel
