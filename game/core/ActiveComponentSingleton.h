#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/core/LiveCount.h"

namespace game {

// As ComponentSingleton, but the search also finds T on inactive objects (screens that sit inactive in the
// scene until they are opened).
template <class T>
class ActiveComponentSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (!instance && LiveCount<T>::Any()) instance = engine::Object::FindObjectOfType<T>(true);
        return instance.Get();
    }

protected:
    static inline engine::Handle<T> instance;

private:
    LiveCount<T> m_live;
};

}  // namespace game
