/*
 * Keeps one decaying impulse as a value and its time stamp, evaluated on demand, and adds it to
 * the chosen hand effector's offset.
 */
#include "platform/ik/Recoil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "platform/ik/BipedIK.h"

namespace platform {

void Recoil::Fire(float magnitude) {
    if (!(magnitude > 0.0f)) return;
    // Decayed first, then added: two shots of 1, one recoverTime apart, give 0.37 + 1 = 1.37.
    m_impulse = std::min(impulse() + magnitude, maxImpulse);
    m_firedAt = engine::Time::time();
}

float Recoil::impulse() const {
    if (!(recoverTime > 0.0f)) return 0.0f;
    return m_impulse * std::exp(-std::max(engine::Time::time() - m_firedAt, 0.0f) / recoverTime);
}

void Recoil::Modify(BipedIK& ik) {
    const float now = impulse();
    if (now < 1e-4f) return;
    const engine::Transform& body = ik.transform();
    IKEffector& effector = hand == RecoilHand::Right ? ik.rightHand : ik.leftHand;
    effector.positionOffset += (-body.forward() * kickBack + body.up() * kickUp) * now;
}

}  // namespace platform
