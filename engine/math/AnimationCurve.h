#pragma once

#include <vector>

namespace engine {

// One key of a curve: slopes are value per unit of time; an infinite slope on either side of a segment makes
// the segment hold the left key's value (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// A cubic Hermite curve through keys ordered by time. Before the first key and after the last one it holds
// the end values; an empty curve evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys with a non-finite time are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A flat curve of value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // An S-curve with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    // Index of the new key; -1 (nothing added) when a key already sits at that time or the time is not
    // finite.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Index 0..length()-1 (asserted).
    void RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
