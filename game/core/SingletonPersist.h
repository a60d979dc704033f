#pragma once

#include "engine/core/Handle.h"
#include "game/core/LiveCount.h"
#include "game/core/VarnelBehaviour.h"

namespace game::Varnel {

// A single instance that survives scene loads: the first copy keeps its object across loads; a later copy
// created while the first lives destroys its own object (with everything on it) at creation.
template <class T>
class SingletonPersist : public VarnelBehaviour {
public:
    static T* Instance() {
        if (!_instance && LiveCount<T>::Any()) _instance = engine::Object::FindObjectOfType<T>(false);
        return _instance.Get();
    }

protected:
    void OnAwake() override {
        VarnelBehaviour::OnAwake();
        T* existing = Instance();
        if (existing != nullptr && &existing->gameObject() != &gameObject()) {
            engine::Object::Destroy(&gameObject());
            return;
        }
        engine::Object::DontDestroyOnLoad(&gameObject());
    }

    static inline engine::Handle<T> _instance;

private:
    LiveCount<T> m_live;
};

}  // namespace game::Varnel
