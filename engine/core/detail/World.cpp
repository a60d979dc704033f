/*
 * Owns the game objects and scenes and drives their lifecycle. A registered component waits in the
 * start queue under a rising key; once it is awake and enabled, RunStartPass calls Start and
 * passes it on through m_newlyStarted to the phase lists, which are sorted by execution order.
 * Destruction marks its targets, runs their callbacks and then frees them, leaving null holes in
 * the lists that are closed later. Callbacks can create, disable or destroy objects in the middle
 * of these loops, so the loops work with handles, indices or lists moved aside.
 */
#include "engine/core/detail/World.h"

#include <algorithm>
#include <bit>
#include <exception>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/detail/Access.h"
#include "engine/core/detail/ObjectTable.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine::detail {

namespace {

// Parents come before their children, which RefreshActive relies on.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : GameObjectAccess::Children(object.transform()))
        CollectSubtree(child->gameObject(), out);
}

// Every object has exactly one Transform, the one it was created with.
bool IsTransform(const Component& component) {
    return &component == &component.gameObject().transform();
}

// From the start of its destroy an object reads as destroyed, and handles to it resolve to nothing.
void MarkGone(Object& object) {
    ObjectAccess::Gone(object) = true;
    ObjectTable::Get().MarkGone(ObjectAccess::Slot(object));
}

}  // namespace

// An exception ends here with a log entry, so the pass that made the call goes on with the next
// component.
void InvokeCallback(Component& component, void (Component::*callback)(), const char* name) {
    // As a CallbackScope does, without its calls: this runs for every component in every phase. Nothing
    // escapes the try below, so the leave is always reached.
    World& world = World::Get();
    world.EnterCallback(component.gameObject());
    try {
        (component.*callback)();
    } catch (const std::exception& e) {
        Log::Error("{} of {} on '{}' threw: {}", name, component.type().name(), component.gameObject().name(),
                   e.what());
    } catch (...) {
        Log::Error("{} of {} on '{}' threw an unknown exception", name, component.type().name(),
                   component.gameObject().name());
    }
    world.LeaveCallback();
}

World& World::Get() {
    // Never destroyed: objects may outlive any static destruction order.
    static World* instance = new World();
    return *instance;
}

World::World() {
    Reset();
}

GameObject& World::CreateObject(std::string name) {
    std::unique_ptr<GameObject> owned = GameObjectAccess::New(std::move(name));
    GameObject& object = *owned;
    GameObjectAccess::SceneOf(object) = &ActiveScene();
    // The index must match the position in m_objects, since DestroyNow frees the object through
    // it.
    GameObjectAccess::WorldIndex(object) = static_cast<int>(m_objects.size());
    m_objects.push_back(std::move(owned));
    Component& transform =
        GameObjectAccess::AttachSilently(object, std::make_unique<Transform>(), ComponentTypeOf<Transform>());
    GameObjectAccess::TransformOf(object) = static_cast<Transform*>(&transform);
    // Set by hand: a transform gets no Awake or Start and does not enter the start queue.
    ComponentAccess::Awoken(transform) = true;
    ComponentAccess::Started(transform) = true;
    ComponentAccess::WorldIndex(transform) = static_cast<int>(m_components.size());
    m_components.push_back(&transform);
    return object;
}

void World::RegisterComponent(Component& component) {
    ComponentAccess::WorldIndex(component) = static_cast<int>(m_components.size());
    m_components.push_back(&component);
    // Keys only rise, so appending keeps the queue sorted by key, as the binary search in Requeue
    // needs.
    const std::uint64_t key = ++m_lastStartKey;
    ComponentAccess::StartKey(component) = key;
    ComponentAccess::StartQueued(component) = true;
    m_startQueue.push_back({Handle<Component>(&component), key});
}

// Puts a component back at the place of its key instead of at the end: with 3, 5 and 9 queued, key
// 7 goes in before 9.
void World::Requeue(Component& component) {
    const std::uint64_t key = ComponentAccess::StartKey(component);
    ComponentAccess::StartQueued(component) = true;
    const auto at = std::upper_bound(m_startQueue.begin(), m_startQueue.end(), key,
                                     [](std::uint64_t k, const StartEntry& entry) { return k < entry.key; });
    m_startQueue.insert(at, {Handle<Component>(&component), key});
}

void World::Awake(Component& component) {
    if (component.IsDestroyed() || ComponentAccess::Awoken(component)) return;
    // Set before the call, so that a nested Awaken does not run Awake a second time.
    ComponentAccess::Awoken(component) = true;
    InvokeCallback(component, &Component::Awake, "Awake");
}

void World::Awaken(Component& component) {
    Handle<Component> alive(&component);
    Awake(component);
    // Awake may have destroyed the component, which empties the handle.
    if (alive) RefreshEnabled(component);
}

// Compares the state the component should have with the last one it was told. OnEnable and
// OnDisable therefore alternate, and a call without a change does nothing.
void World::RefreshEnabled(Component& component) {
    bool& enabledCalled = ComponentAccess::EnabledCalled(component);
    const bool wanted = ComponentAccess::Awoken(component) && !component.IsDestroyed() &&
                        component.isActiveAndEnabled() && !IsTransform(component);
    if (wanted == enabledCalled) return;
    // Updated before the callback, so a change made inside OnEnable is compared with the new state
    // and gets its OnDisable.
    enabledCalled = wanted;
    if (wanted) {
        // A start pass drops components that are not enabled from the queue; this brings them
        // back.
        if (!ComponentAccess::Started(component) && !ComponentAccess::StartQueued(component))
            Requeue(component);
        InvokeCallback(component, &Component::OnEnable, "OnEnable");
    } else {
        InvokeCallback(component, &Component::OnDisable, "OnDisable");
    }
}

// Updates the flags of the whole subtree before any callback runs, so that callbacks see it in its
// new state. Only objects whose flag changed are notified.
void World::RefreshActive(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Handle<GameObject>> changed;
    for (GameObject* o : subtree) {
        const Transform* parent = o->transform().parent();
        // The parent's flag is already up to date, because parents come first in the list. An
        // object with activeSelf true under an inactive parent becomes inactive.
        const bool inHierarchy =
            o->activeSelf() && (parent == nullptr || parent->gameObject().activeInHierarchy());
        bool& current = GameObjectAccess::ActiveInHierarchy(*o);
        if (current != inHierarchy) {
            current = inHierarchy;
            changed.emplace_back(o);
        }
    }
    for (const Handle<GameObject>& handle : changed) {
        // Callbacks of an earlier object may have destroyed this one.
        GameObject* o = handle.Get();
        if (o == nullptr) continue;
        std::vector<Handle<Component>> components;
        for (const auto& c : GameObjectAccess::Components(*o))
            components.emplace_back(c.get());
        // Read again, as a callback may have switched the object since. Routines stop when the
        // object goes inactive; RefreshEnabled alone, for a disabled behaviour, leaves them
        // running.
        if (!o->activeInHierarchy()) {
            for (const Handle<Component>& c : components) {
                if (auto* behaviour = dynamic_cast<Behaviour*>(c.Get()))
                    RoutineScheduler::Get().StopAllOf(*behaviour);
            }
        }
        for (const Handle<Component>& c : components) {
            if (Component* component = c.Get()) RefreshEnabled(*component);
        }
    }
}

// Destroys the targets in stages, each finished for all components before the next begins: mark,
// stop routines, raise the event, OnDisable, OnDestroy, free. Null targets and those already
// marked are skipped, so a list may hold duplicates or both a parent and its child.
void World::DestroyNow(const std::vector<Object*>& targets, DestroyReason reason) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    std::vector<GameObject*> subtree;
    for (Object* target : targets) {
        if (target == nullptr || target->IsDestroyed()) continue;
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            subtree.clear();
            CollectSubtree(*object, subtree);
            for (GameObject* o : subtree) {
                if (o->IsDestroyed()) continue;
                // Marked while collecting, before any callback, so a nested DestroyNow skips what
                // this call already handles.
                MarkGone(*o);
                objects.push_back(o);
                for (const auto& c : GameObjectAccess::Components(*o)) {
                    if (c->IsDestroyed()) continue;
                    MarkGone(*c);
                    components.push_back(c.get());
                }
            }
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            // A transform goes only together with its object.
            if (IsTransform(*component)) continue;
            MarkGone(*component);
            components.push_back(component);
        }
    }
    if (objects.empty() && components.empty()) return;
    // Callbacks below may call DestroyNow again; only the outermost call compacts the lists.
    ++m_destroyDepth;

    for (Component* c : components) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(c)) RoutineScheduler::Get().StopAllOf(*behaviour);
    }
    for (Component* c : components)
        Runtime::Get().ComponentDestroying().Raise(*c, reason);
    for (Component* c : components) {
        // OnDisable goes only to components that have had OnEnable, and OnDestroy below only to
        // those that have had Awake.
        if (ComponentAccess::EnabledCalled(*c)) {
            ComponentAccess::EnabledCalled(*c) = false;
            InvokeCallback(*c, &Component::OnDisable, "OnDisable");
        }
    }
    for (Component* c : components) {
        if (ComponentAccess::Awoken(*c)) InvokeCallback(*c, &Component::OnDestroy, "OnDestroy");
    }

    for (Component* c : components) {
        Forget(*c);
        // The components of a destroyed object are freed with it; only one removed from a
        // surviving object is freed here.
        if (!c->gameObject().IsDestroyed()) FreeComponent(*c);
    }
    for (GameObject* o : objects) {
        Transform* parent = o->transform().parent();
        // Only the top of a destroyed tree has a surviving parent to be unlinked from; links
        // inside the tree go with it.
        if (parent != nullptr && !parent->gameObject().IsDestroyed()) {
            auto& siblings = GameObjectAccess::Children(*parent);
            std::erase(siblings, &o->transform());
            GameObjectAccess::Parent(o->transform()) = nullptr;
        }
    }
    for (GameObject* o : objects) {
        // Callbacks of this object may still be on the stack. Their entries are nulled rather than
        // erased, so the stack keeps its depth.
        std::replace(m_running.begin(), m_running.end(), static_cast<const GameObject*>(o),
                     static_cast<const GameObject*>(nullptr));
        m_objects[static_cast<std::size_t>(GameObjectAccess::WorldIndex(*o))].reset();
    }
    m_hasHoles = true;
    --m_destroyDepth;
    if (m_destroyDepth == 0) Compact();
}

// Takes the component out of the world's lists without freeing it. The places become null, so
// nothing shifts under a loop that is walking them by index.
void World::Forget(Component& component) {
    int& worldIndex = ComponentAccess::WorldIndex(component);
    if (worldIndex >= 0) m_components[static_cast<std::size_t>(worldIndex)] = nullptr;
    worldIndex = -1;
    bool& listed = ComponentAccess::InCallbackLists(component);
    if (!listed) return;
    listed = false;
    // Built from the stored order, not the type's current one, which may have changed since the
    // list was sorted.
    const CallbackEntry key{&component, ComponentAccess::Order(component), component.GetInstanceID()};
    for (int phase = 0; phase < 3; ++phase) {
        // Phases 0, 1 and 2 stand for the bits 1, 2 and 4.
        if (!component.type().HasFramePhase(static_cast<FramePhase>(1u << phase))) continue;
        std::vector<CallbackEntry>& list = m_phaseLists[phase];
        const auto at = std::lower_bound(list.begin(), list.end(), key, CallbackBefore);
        if (at != list.end() && at->component == &component) {
            at->component = nullptr;
            ++m_phaseHoles[phase];
        }
    }
}

// Erasing the owning pointer deletes the component, so the reference is dead afterwards.
void World::FreeComponent(Component& component) {
    auto& owned = GameObjectAccess::Components(component.gameObject());
    std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

// Closes the holes and renumbers what moved: in A, null, C the index of C goes from 2 to 1.
void World::Compact() {
    if (!m_hasHoles) return;
    m_hasHoles = false;
    std::erase(m_objects, nullptr);
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        GameObjectAccess::WorldIndex(*m_objects[i]) = static_cast<int>(i);
    std::erase(m_components, nullptr);
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        ComponentAccess::WorldIndex(*m_components[i]) = static_cast<int>(i);
    }
}

// Whether destroying the target now would free something on an object that has a callback on the
// stack. An object takes its subtree along, so running descendants count. The stack records
// objects, so for a component target any component of a running object counts.
bool World::FreesRunningObject(const Object& target) const {
    const auto* object = dynamic_cast<const GameObject*>(&target);
    const auto* component = dynamic_cast<const Component*>(&target);
    for (const GameObject* running : m_running) {
        if (running == nullptr) continue;
        if (object != nullptr && running->transform().IsChildOf(object->transform())) return true;
        if (component != nullptr && running == &component->gameObject()) return true;
    }
    return false;
}

void World::QueueDestroy(Object& object, double dueGameTime) {
    if (object.IsDestroyPending()) return;
    // Only an immediate destroy marks the object as pending. After a delayed request another one
    // is still accepted; the earliest takes effect, and the handles of the rest then resolve to
    // nullptr.
    if (dueGameTime <= 0.0) ObjectAccess::DestroyPending(object) = true;
    m_pendingDestroys.push_back({Handle<Object>(&object), dueGameTime});
}

void World::RunDeferredDestroys() {
    const double now = Runtime::Get().clock().time();
    // Destroys requested by OnDestroy run in the same pass.
    for (int round = 0; round < 64 && !m_pendingDestroys.empty(); ++round) {
        std::vector<Object*> due;
        std::vector<PendingDestroy> later;
        for (const PendingDestroy& pending : m_pendingDestroys) {
            Object* object = pending.object.Get();
            if (object == nullptr) continue;
            if (pending.dueGameTime <= now) {
                due.push_back(object);
            } else {
                later.push_back(pending);
            }
        }
        // Stored before DestroyNow, so that requests made by its callbacks are added to this list
        // and looked at in the next round.
        m_pendingDestroys = std::move(later);
        if (due.empty()) break;
        DestroyNow(due, DestroyReason::Destroy);
    }
}

void World::DestroyAll(DestroyReason reason) {
    // Repeated because callbacks may create new objects while the old ones go.
    for (int round = 0; round < 64 && !m_objects.empty(); ++round) {
        std::vector<Object*> roots;
        for (const auto& o : m_objects) {
            // Roots are enough, since DestroyNow takes the whole subtree of each.
            if (o != nullptr && o->transform().parent() == nullptr) roots.push_back(o.get());
        }
        DestroyNow(roots, reason);
    }
    m_pendingDestroys.clear();
}

// Starts the queued components that are enabled. Those that a Start adds to the queue get their
// turn in the next round of the same pass, up to 64 rounds.
void World::RunStartPass() {
    for (int round = 0; round < 64 && !m_startQueue.empty(); ++round) {
        std::vector<Component*> ready;
        // Moved aside, because the callbacks below add to m_startQueue.
        const std::vector<StartEntry> queued = std::move(m_startQueue);
        m_startQueue.clear();
        for (const StartEntry& entry : queued) {
            Component* c = entry.component.Get();
            if (c == nullptr || ComponentAccess::Started(*c) || ComponentAccess::StartKey(*c) != entry.key)
                continue;
            // Out of the queue either way: a ready one starts below, the others wait for their OnEnable.
            ComponentAccess::StartQueued(*c) = false;
            if (ComponentAccess::EnabledCalled(*c)) ready.push_back(c);
        }
        if (ready.empty()) return;
        // Stable, so equal orders keep their key order: orders 0, -5, 0 for keys 1, 2, 3 start as
        // 2, 1, 3.
        std::stable_sort(ready.begin(), ready.end(), [](const Component* a, const Component* b) {
            return a->type().executionOrder() < b->type().executionOrder();
        });
        // An earlier Start may destroy a component further down, so the pointers are not kept.
        std::vector<Handle<Component>> handles(ready.begin(), ready.end());
        for (const Handle<Component>& handle : handles) {
            Component* c = handle.Get();
            if (c == nullptr || ComponentAccess::Started(*c)) continue;
            if (!ComponentAccess::EnabledCalled(*c)) {
                // Disabled by an earlier Start of this round: it waits behind everything queued so far.
                ComponentAccess::StartKey(*c) = ++m_lastStartKey;
                // If it was re-enabled and disabled again meanwhile, an entry with the old key is
                // still queued, and the key check above drops it. With the flag cleared, the next
                // OnEnable queues the component under its new key.
                ComponentAccess::StartQueued(*c) = false;
                continue;
            }
            // Set and listed before the call, so a component whose Start throws still joins the
            // frame phases.
            ComponentAccess::Started(*c) = true;
            m_newlyStarted.push_back(handle);
            InvokeCallback(*c, &Component::Start, "Start");
        }
    }
}

void World::SortCallbackLists() {
    for (std::vector<CallbackEntry>& list : m_phaseLists) {
        // Holes go first, because the loop below dereferences every entry.
        std::erase_if(list, [](const CallbackEntry& entry) { return entry.component == nullptr; });
        for (CallbackEntry& entry : list) {
            entry.order = entry.component->type().executionOrder();
            // Kept equal to the entry's order, or Forget could not find the entry.
            ComponentAccess::Order(*entry.component) = entry.order;
        }
        std::sort(list.begin(), list.end(), CallbackBefore);
    }
    for (int& holes : m_phaseHoles)
        holes = 0;
}

void World::RebuildCallbackList() {
    // Re-sorted before the insertions below, which need a list sorted by the current orders.
    if (m_orderDirty) {
        m_orderDirty = false;
        SortCallbackLists();
    }
    for (int phase = 0; phase < 3; ++phase) {
        // Holes are skipped by the phases; they are taken out once they are a good part of the list.
        std::vector<CallbackEntry>& list = m_phaseLists[phase];
        // A list of 100 entries keeps 25 holes, as 25 * 4 is not above 100, and is cleaned at 26.
        if (m_phaseHoles[phase] * 4 <= static_cast<int>(list.size())) continue;
        std::erase_if(list, [](const CallbackEntry& entry) { return entry.component == nullptr; });
        m_phaseHoles[phase] = 0;
    }
    for (const Handle<Component>& handle : m_newlyStarted) {
        Component* c = handle.Get();
        if (c == nullptr) continue;
        const CallbackEntry entry{c, c->type().executionOrder(), c->GetInstanceID()};
        ComponentAccess::Order(*c) = entry.order;
        for (int phase = 0; phase < 3; ++phase) {
            if (!c->type().HasFramePhase(static_cast<FramePhase>(1u << phase))) continue;
            // Mostly the newest components of their order: the place is at or near the end.
            std::vector<CallbackEntry>& list = m_phaseLists[phase];
            // In a component with several phases, one entry goes into each matching list.
            list.insert(std::upper_bound(list.begin(), list.end(), entry, CallbackBefore), entry);
            ComponentAccess::InCallbackLists(*c) = true;
        }
    }
    m_newlyStarted.clear();
}

void World::RunComponentPhase(FramePhase phase, void (Component::*callback)(), const char* name) {
    // The lists change only here, before the loop, so a component that starts during the phase
    // waits for a later one.
    RebuildCallbackList();
    // The phase is a single bit whose position is the list's index: 4 gives 2.
    const std::vector<CallbackEntry>& list = m_phaseLists[std::countr_zero(static_cast<unsigned>(phase))];
    // Entries of components freed meanwhile turn to nullptr; the list is not reordered during the phase.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].component;
        // Skips holes and components that an earlier callback of this phase has disabled or marked
        // as destroyed.
        if (c == nullptr || !ComponentAccess::EnabledCalled(*c) || c->IsDestroyed()) continue;
        InvokeCallback(*c, callback, name);
    }
}

void World::RunApplicationQuit() {
    // A snapshot, so components added by a callback are not visited and destroyed ones drop out.
    // The enabled state does not matter here.
    std::vector<Handle<Component>> all(m_components.begin(), m_components.end());
    for (const Handle<Component>& handle : all) {
        if (Component* c = handle.Get())
            InvokeCallback(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
    }
}

Scene& World::ActiveScene() {
    return *m_active;
}

void World::SetActiveScene(Scene& scene) {
    if (&scene == m_persistent.get()) {
        Log::Error("The persistent set cannot be the active scene");
        return;
    }
    m_active = &scene;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    m_scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    // The reference stays valid when m_scenes grows, since the vector holds pointers.
    return *m_scenes.back();
}

void World::UnloadScene(Scene& scene) {
    if (&scene == m_persistent.get()) {
        Log::Error("The persistent set cannot be unloaded");
        return;
    }
    std::vector<GameObject*> roots;
    // OnDestroy may add new roots to the scene, so it is emptied in rounds before it is freed.
    for (int round = 0; round < 64; ++round) {
        scene.GetRootGameObjects(roots);
        if (roots.empty()) break;
        DestroyNow(std::vector<Object*>(roots.begin(), roots.end()), DestroyReason::SceneUnload);
    }
    std::erase_if(m_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    // There has to be an active scene, as CreateObject uses it without a check: the first one
    // left, or a new empty one.
    if (m_active == &scene)
        m_active = m_scenes.empty() ? &CreateScene("Untitled", -1) : m_scenes.front().get();
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& s : m_scenes)
        scenes.push_back(s.get());
    return scenes;
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    GameObjectAccess::SceneOf(root) = &scene;
}

void World::Reset() {
    // Comes first, so that the callbacks still find their scenes. In the constructor there are no
    // objects yet, and no callback runs.
    DestroyAll(DestroyReason::Quit);
    m_objects.clear();
    m_components.clear();
    for (std::vector<CallbackEntry>& list : m_phaseLists)
        list.clear();
    for (int& holes : m_phaseHoles)
        holes = 0;
    m_newlyStarted.clear();
    m_startQueue.clear();
    m_pendingDestroys.clear();
    m_orderDirty = false;
    m_hasHoles = false;
    m_scenes.clear();
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    m_active = &CreateScene("Untitled", -1);
}

// Stops when the visitor returns false. The size is read again at each step, so objects the
// visitor adds are visited too, and holes are skipped.
void VisitGameObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor) {
    const auto& objects = World::Get().objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (o == nullptr || o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (!visitor(*o)) return;
    }
}

void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visitor) {
    const auto& components = World::Get().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        // Inactive refers to the object, so a disabled behaviour on an active object is still
        // visited.
        if (c == nullptr || c->IsDestroyed() || (!includeInactive && !c->gameObject().activeInHierarchy())) {
            continue;
        }
        if (!visitor(*c)) return;
    }
}

}  // namespace engine::detail
