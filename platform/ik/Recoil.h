#pragma once

#include "platform/ik/BipedIKModifier.h"

namespace platform {

enum class RecoilHand { Right, Left };

// The kick of a shot: Fire adds an impulse that decays over time; while it lasts, the biped solver it is
// bound to moves the weapon hand back and up by it.
class Recoil final : public BipedIKModifier {
public:
    RecoilHand hand = RecoilHand::Right;
    float kickBack = 0.05f;     // metres back (against the character's facing) per unit of impulse
    float kickUp = 0.02f;       // metres up per unit of impulse
    float recoverTime = 0.15f;  // seconds for the impulse to fall to 1/e of itself
    float maxImpulse = 3.0f;    // the impulse never grows past it

    void Fire(float magnitude);
    // The impulse now, decayed over the scaled game time since the last shot.
    float impulse() const;

protected:
    void Modify(BipedIK& ik) override;

private:
    float m_impulse = 0.0f;  // at m_firedAt
    float m_firedAt = 0.0f;  // game time, s
};

}  // namespace platform
