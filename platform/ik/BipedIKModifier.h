#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace platform {

class BipedIK;

// A component that changes a biped solve just before it runs (recoil, hit reaction): it sets effector
// offsets or turns bones. Bound to one solver at a time.
class BipedIKModifier : public engine::Behaviour {
public:
    // Binds to `ik` (nullptr: to none), leaving the solver bound before.
    void SetIK(BipedIK* ik);
    BipedIK* ik() const { return m_ik.Get(); }

protected:
    friend class BipedIK;
    // Called by the solver at the start of each Solve.
    virtual void Modify(BipedIK& ik) = 0;

private:
    engine::Handle<BipedIK> m_ik;
};

}  // namespace platform
