/*
 * Registers each object in the object table for its lifetime and passes destroy requests on to the
 * World. Destroy queues an object with a due time, while DestroyImmediate takes it down within the
 * call unless one of the affected callbacks is running. Both refuse a Transform on its own.
 */
#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/detail/Access.h"
#include "engine/core/detail/ObjectTable.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace {
// Read, then decremented: the first object gets -1, the second -2. The counter has no lock, so
// objects must not be constructed on several threads at once.
int g_nextInstanceId = -1;

// Returns true after logging the refusal. Callers test it last, so null or an object already going
// down returns without an error.
bool RefuseTransform(const Object& object, const char* operation) {
    if (auto* transform = dynamic_cast<const Transform*>(&object)) {
        Log::Error("{}: the Transform of '{}' cannot be destroyed on its own; destroy the GameObject instead",
                   operation, transform->gameObject().name());
        return true;
    }
    return false;
}
// The object's name, or for a component its object's.
const std::string& NameOf(const Object& object) {
    const auto* component = dynamic_cast<const Component*>(&object);
    return component != nullptr ? component->gameObject().name() : object.name();
}
}  // namespace

Object::Object(std::string name) : m_instanceId(g_nextInstanceId--), m_name(std::move(name)) {
    detail::ObjectTable::Get().Add(*this, m_slot, m_generation);
}

Object::~Object() {
    detail::ObjectTable::Get().Remove(m_slot);
}

void Object::Destroy(Object* object) {
    if (object == nullptr || object->IsDestroyPending() || RefuseTransform(*object, "Destroy")) return;
    detail::World::Get().QueueDestroy(*object, 0.0);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    if (object == nullptr || object->IsDestroyPending() || RefuseTransform(*object, "Destroy")) return;
    // The due time is absolute on the scaled game clock: at time 12.0, a delay of 2.5 gives 14.5.
    detail::World::Get().QueueDestroy(*object, Runtime::Get().clock().time() + delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    // Tests IsDestroyed, not IsDestroyPending, so an object already waiting for its deferred
    // destroy can still be taken down now.
    if (object == nullptr || object->IsDestroyed() || RefuseTransform(*object, "DestroyImmediate")) return;
    detail::World& world = detail::World::Get();
    if (world.FreesRunningObject(*object)) {
        Log::Warning(
            "DestroyImmediate: '{}' would free an object whose callback is running; it is destroyed "
            "at the end of the frame instead",
            NameOf(*object));
        Destroy(object);
        return;
    }
    world.DestroyNow({object}, DestroyReason::Destroy);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (gameObject == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) gameObject = &component->gameObject();
    }
    if (gameObject == nullptr) return;
    // Whole trees move, never a branch: called on a child, this keeps its root and with it the
    // child's siblings.
    GameObject& root = gameObject->transform().root().gameObject();
    if (&root != gameObject) {
        Log::Warning("DontDestroyOnLoad: '{}' is not a root object; its root '{}' is kept instead",
                     gameObject->name(), root.name());
    }
    detail::World::Get().MoveToScene(root, detail::World::Get().PersistentScene());
}

// Defined here because the header's Instantiate templates need it while Component is only forward
// declared there.
const GameObject& Object::GameObjectOf(const Component& component) {
    return component.gameObject();
}

}  // namespace engine
