/*
 * Moves a position along 0..1 and turns it into a local scale through the curve. Playing sets the
 * position, direction and scale at once; Update then advances until an end or a hold point.
 */
#include "platform/widgets/ScaleTween.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace platform {

void ScaleTween::Fields(engine::FieldTable<ScaleTween>& table) {
    table.Add("from", &ScaleTween::from);
    table.Add("to", &ScaleTween::to);
    table.Add("duration", &ScaleTween::duration).Min(0.0);
    table.Add("pingPong", &ScaleTween::pingPong);
}

void ScaleTween::PlayForward() {
    m_position = 0.0f;
    m_direction = 1;
    Release();
    Apply();
}

void ScaleTween::PlayReverse() {
    m_position = 1.0f;
    m_direction = -1;
    Release();
    Apply();
}

// Takes effect only if the position has yet to reach the point; one already passed is ignored.
// Playing clears the hold, so call this afterwards.
void ScaleTween::Hold(float position) {
    m_hold = engine::Mathf::Clamp01(position);
}

bool ScaleTween::isHeld() const {
    return IsPlaying() && m_hold >= 0.0f && m_position == m_hold;
}

void ScaleTween::Update() {
    if (m_direction == 0 || isHeld()) return;
    const float step = duration > 0.0f ? engine::Time::UnscaledDeltaTime() / duration : 1.0f;
    float next = m_position + step * static_cast<float>(m_direction);
    // Landing exactly on the hold point is what lets isHeld compare floats for equality. Going
    // forward from 0.3 with step 0.25 and a hold at 0.5, next is 0.55 and becomes 0.5.
    const bool passesHold = m_hold >= 0.0f && (m_direction > 0 ? m_position < m_hold && next >= m_hold
                                                               : m_position > m_hold && next <= m_hold);
    if (passesHold) next = m_hold;
    m_position = engine::Mathf::Clamp01(next);
    if (!passesHold && (m_position == 0.0f || m_position == 1.0f)) m_direction = 0;
    Apply();
}

void ScaleTween::Apply() {
    float t = curve.Evaluate(m_position);
    if (pingPong) t = curve.Evaluate(m_position < 0.5f ? m_position * 2.0f : 2.0f - m_position * 2.0f);
    transform().SetLocalScale(engine::Vector3::LerpUnclamped(from, to, t));
}

}  // namespace platform
