/*
 * Walks an object's hierarchy to clear its children or to measure its renderers.
 */
#include "game/core/SceneObjectExtensions.h"

#include "engine/render/Renderer.h"

namespace game::Varnel {

void SceneObjectExtensions::ClearChildren(engine::Transform& transform) {
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < transform.childCount(); ++i)
        children.push_back(&transform.GetChild(i)->gameObject());
    for (engine::GameObject* child : children)
        engine::Object::Destroy(child);
}

engine::Bounds SceneObjectExtensions::GetGlobalBounds(const engine::GameObject& object) {
    // The box starts at the origin rather than at the first renderer: one spanning x 4 to 6 gives
    // a result spanning 0 to 6.
    engine::Bounds bounds;
    std::vector<engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers, false);
    for (const engine::Renderer* renderer : renderers) {
        // A disabled renderer can still sit on an active object, so it is filtered here.
        if (renderer->enabled()) bounds.Encapsulate(renderer->bounds());
    }
    return bounds;
}

}  // namespace game::Varnel
