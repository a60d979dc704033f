#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

// Every object of the run, in creation order, with the scenes, the Start queue, the callback list and the
// deferred destroys. Main thread only.
class World {
public:
    static World& Get();

    GameObject& CreateObject(std::string name);
    // Puts the component into the creation-order list and the Start queue (no callback).
    void RegisterComponent(Component& component);
    // Awake, once; nothing for a destroyed component. No OnEnable.
    void Awake(Component& component);
    // Awake, then OnEnable when active and enabled.
    void Awaken(Component& component);
    // OnEnable / OnDisable as "awake, active in hierarchy and enabled, not destroyed" now says.
    void RefreshEnabled(Component& component);
    // Recomputes active-in-hierarchy below `object` after a SetActive or a re-parenting, with the callbacks.
    void RefreshActive(GameObject& object);

    // The whole destroy, in order: every affected object marked, ComponentDestroying, OnDisable,
    // OnDestroy, then freed.
    void DestroyNow(const std::vector<Object*>& targets, DestroyReason reason);
    void QueueDestroy(Object& object, double dueGameTime);
    // Callbacks of objects' components running, innermost last (CallbackScope).
    void EnterCallback(const GameObject& object) { m_running.push_back(&object); }
    void LeaveCallback() { m_running.pop_back(); }
    // Whether destroying `target` now would free an object one of whose callbacks is running.
    bool FreesRunningObject(const Object& target) const;
    void RunDeferredDestroys();
    void DestroyAll(DestroyReason reason);

    void RunStartPass();
    // Calls `callback` on every component whose class overrides it (FramePhase says which).
    void RunComponentPhase(FramePhase phase, void (Component::*callback)(), const char* name);
    void RunApplicationQuit();
    // An execution order changed: the callback lists are sorted anew before the next phase.
    void MarkCallbackOrderDirty() { m_orderDirty = true; }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    const std::vector<Component*>& components() const { return m_components; }

    // Scenes.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    Scene& PersistentScene() { return *m_persistent; }
    Scene& CreateScene(std::string name, int buildIndex);
    void UnloadScene(Scene& scene);
    std::vector<Scene*> LoadedScenes() const;
    void MoveToScene(GameObject& root, Scene& scene);

    // Everything back to an empty world with one scene.
    void Reset();

private:
    // A started component in the list of a frame phase its class overrides, under its key: execution order,
    // then creation order (ids count down). Freed components leave their entry with a null component.
    struct CallbackEntry {
        Component* component;
        int order;
        int id;
    };
    struct StartEntry {
        Handle<Component> component;
        std::uint64_t key;  // stale when the component has since taken another key
    };

    static bool CallbackBefore(const CallbackEntry& a, const CallbackEntry& b) {
        return a.order != b.order ? a.order < b.order : a.id > b.id;  // ids count down
    }

    World();
    // Puts a component waiting for its OnEnable back in the Start queue, at the place its key gives.
    void Requeue(Component& component);
    // Takes the components started since the last call into the callback lists, in order.
    void RebuildCallbackList();
    void SortCallbackLists();
    void FreeComponent(Component& component);
    void Compact();
    void Forget(Component& component);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;
    // For each frame phase, the started components whose class overrides it, by key.
    std::vector<CallbackEntry> m_phaseLists[3];
    int m_phaseHoles[3] = {};
    std::vector<Handle<Component>> m_newlyStarted;
    bool m_orderDirty = false;
    // Components not started that were enabled when they last joined it, by key. Those never enabled wait
    // outside it (RefreshEnabled brings them back), so a Start pass walks only components that may start.
    std::vector<StartEntry> m_startQueue;
    std::uint64_t m_lastStartKey = 0;
    struct PendingDestroy {
        Handle<Object> object;
        double dueGameTime;
    };
    std::vector<PendingDestroy> m_pendingDestroys;
    int m_destroyDepth = 0;
    // nullptr for an object freed while its callback ran (by a scene unload or a reset).
    std::vector<const GameObject*> m_running;
    bool m_hasHoles = false;

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
};

// Calls a component callback; an exception is logged with the component and callback named.
void InvokeCallback(Component& component, void (Component::*callback)(), const char* name);

}  // namespace engine::detail
