/*
 * Keeps keys sorted by time and evaluates the cubic between the two that surround a given time.
 * The key-taking constructor and the factories go through SetKeys, which filters and sorts; AddKey
 * keeps the order by inserting in place. Evaluate's binary search depends on that order.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would make the slope a division by zero, so one key is left.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // Negated so that a NaN time also ends here instead of reaching the search.
    if (!(time > m_keys.front().time)) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The time now lies strictly between the first and last keys, so next has a key before it and
    // is not the end. Among keys with equal times, a is the last, which keeps span above zero.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), Keyframe(time, 0.0f), EarlierKey);
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Linear(0, 0, 2, 4) has slope 2; at time 1, s is 0.5 and the terms are 0 + 0.5 + 2 - 0.5 = 2.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierKey);
    if (at != m_keys.end() && at->time == key.time) return -1;
    return static_cast<int>(m_keys.insert(at, key) - m_keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    assert(index >= 0 && index < length());
    m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::erase_if(keys, [](const Keyframe& key) { return !std::isfinite(key.time); });
    // Stable, so keys sharing a time, which AddKey refuses but this accepts, keep their given
    // order.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    m_keys = std::move(keys);
}

}  // namespace engine
