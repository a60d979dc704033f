#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/core/LiveCount.h"

namespace game {

// The one component of class T in the loaded scenes, found on first use among active objects and cached
// (one cache per T) until that component is destroyed; then the next call searches again. Derive as
// `class HUD : public ComponentSingleton<HUD>`. Main thread only.
template <class T>
class ComponentSingleton : public engine::Behaviour {
public:
    // nullptr while no active T exists: searched again on every call until one does, though not while no T
    // exists at all, so that asking for an optional one costs nothing.
    static T* Instance() {
        if (!instance && LiveCount<T>::Any()) instance = engine::Object::FindObjectOfType<T>(false);
        return instance.Get();
    }

protected:
    static inline engine::Handle<T> instance;

private:
    LiveCount<T> m_live;
};

}  // namespace game
