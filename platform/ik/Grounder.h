#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "platform/ik/detail/SolveMemo.h"

namespace platform {

class BipedIK;

// Puts a biped's feet on the ground below them: a ray down from each foot finds the ground within maxStep,
// the pelvis drops by the lower foot's drop and each leg reaches its ground point. Uses the legs of the
// biped solver it is bound to. Runs only when Solve is called, and does nothing while disabled.
class Grounder final : public engine::Behaviour {
public:
    float maxStep = 0.5f;  // metres up or down a foot may move
    float weight = 1.0f;   // 0..1
    int layers = ~0;       // what counts as ground

    void Bind(BipedIK& ik);

    void Solve();
    // Metres the pelvis moved at the last Solve (0 or below).
    float pelvisOffset() const { return m_pelvisOffset; }

private:
    engine::Handle<BipedIK> m_ik;
    float m_pelvisOffset = 0.0f;
    detail::SolveMemo m_memo;
};

}  // namespace platform
