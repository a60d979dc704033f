#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace platform {

// Scales its object between two local scales over real time, so buttons pulse while the game is paused.
// The course runs from `from` to `to` (and back to `from` with pingPong); forward plays it from its start,
// reverse from its end back. A hold point stops a playing tween where it is reached, still playing, until
// it is released or played again.
class ScaleTween final : public engine::Behaviour {
public:
    engine::Vector3 from = engine::Vector3::One();
    engine::Vector3 to{1.2f, 1.2f, 1.2f};
    float duration = 0.2f;  // real seconds for the whole course
    bool pingPong = true;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    static void Fields(engine::FieldTable<ScaleTween>& table);

    void PlayForward();
    void PlayReverse();
    // Plays forward from the start.
    void Play() { PlayForward(); }
    bool IsPlaying() const { return m_direction != 0; }
    // Stops a playing tween when it reaches `position` (0..1 of its course) in its direction; it stays
    // playing.
    void Hold(float position);
    void Release() { m_hold = -1.0f; }
    bool isHeld() const;
    // 0..1 along the course.
    float position() const { return m_position; }

    void Update() override;

private:
    void Apply();

    float m_position = 0.0f;
    int m_direction = 0;   // 1 forward, -1 reverse, 0 still
    float m_hold = -1.0f;  // below 0: none
};

}  // namespace platform
