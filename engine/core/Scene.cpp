/*
 * Answers scene queries and forwards scene changes to World, which holds the objects and the list
 * of scenes. A Scene keeps no object list of its own, so its roots are found by filtering the
 * objects of the whole world on each call.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/detail/World.h"

namespace engine {

// Empty slots and destroyed objects are ruled out first, so that transform() and scene() are asked
// only of live objects.
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& object : detail::World::Get().objects()) {
        if (object != nullptr && !object->IsDestroyed() && object->transform().parent() == nullptr &&
            &object->scene() == this) {
            out.push_back(object.get());
        }
    }
}

int Scene::rootCount() const {
    std::vector<GameObject*> roots;
    GetRootGameObjects(roots);
    return static_cast<int>(roots.size());
}

Scene& SceneList::Active() {
    return detail::World::Get().ActiveScene();
}

void SceneList::SetActive(Scene& scene) {
    detail::World::Get().SetActiveScene(scene);
}

Scene& SceneList::Persistent() {
    return detail::World::Get().PersistentScene();
}

Scene& SceneList::Create(std::string name, int buildIndex) {
    return detail::World::Get().CreateScene(std::move(name), buildIndex);
}

void SceneList::Unload(Scene& scene) {
    scene.m_loaded = false;
    detail::World::Get().UnloadScene(scene);
}

std::vector<Scene*> SceneList::Loaded() {
    return detail::World::Get().LoadedScenes();
}

// Where two loaded scenes share a name, the one loaded first is returned.
Scene* SceneList::Find(const std::string& name) {
    for (Scene* scene : Loaded()) {
        if (scene->name() == name) return scene;
    }
    return nullptr;
}

}  // namespace engine
