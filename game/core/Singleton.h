#pragma once

#include "engine/core/Handle.h"
#include "game/core/LiveCount.h"
#include "game/core/VarnelBehaviour.h"

namespace game::Varnel {

// The one active T in the loaded scenes, found on first use and cached until it is destroyed.
template <class T>
class Singleton : public VarnelBehaviour {
public:
    static T* Instance() {
        if (!_instance && LiveCount<T>::Any()) _instance = engine::Object::FindObjectOfType<T>(false);
        return _instance.Get();
    }

private:
    static inline engine::Handle<T> _instance;
    LiveCount<T> m_live;
};

}  // namespace game::Varnel
