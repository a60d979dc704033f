#pragma once

namespace engine {

class GameObject;

// Marks a callback of one of `object`'s components as running for the scope's life. Meanwhile a
// DestroyImmediate that would free the object (its own, a parent's, or one of its components') becomes a
// deferred Destroy with a warning, so that whoever is dispatching to the object never reads freed memory.
// Every engine dispatcher (component callbacks, UI events) opens one. Main thread only; scopes nest.
class CallbackScope {
public:
    explicit CallbackScope(const GameObject& object);
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};

}  // namespace engine
