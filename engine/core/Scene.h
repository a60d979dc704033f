#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its objects. Scene loading from files (by build index or name) lives in
// engine/assets and calls SceneList.
class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1)
        : m_name(std::move(name)), m_buildIndex(buildIndex) {}

    const std::string& name() const { return m_name; }
    // -1 for scenes not in the build list (the persistent set, scenes made in code).
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }
    // Root objects in creation order (destroyed ones left out); `out` is cleared first.
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    int rootCount() const;

private:
    friend class SceneList;
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = true;
};

// The loaded scenes, the active one (where new objects go) and the persistent set ("DontDestroyOnLoad").
class SceneList {
public:
    static Scene& Active();
    static void SetActive(Scene& scene);
    static Scene& Persistent();
    // A new, empty loaded scene (not made active).
    static Scene& Create(std::string name, int buildIndex = -1);
    // Destroys every object of the scene at once (DestroyReason::SceneUnload) and drops the scene. The
    // persistent set cannot be unloaded; unloading the active scene makes another loaded one active (a new
    // empty one when none is left).
    static void Unload(Scene& scene);
    // Loaded scenes in load order, the persistent set excluded.
    static std::vector<Scene*> Loaded();
    // Null if none has that name.
    static Scene* Find(const std::string& name);
};

}  // namespace engine
