#pragma once

#include "engine/core/Behaviour.h"

namespace game::Varnel {

// A behaviour whose creation, start and per-frame calls go to overridable hooks; subclasses override only
// the hooks.
class VarnelBehaviour : public engine::Behaviour {
public:
    void Awake() final { OnAwake(); }
    void Start() final { OnStart(); }
    void Update() final { OnUpdate(); }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
};

}  // namespace game::Varnel
