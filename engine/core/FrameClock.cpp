#include "engine/core/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Steps are counted in double; the tolerance absorbs float deltas such as 0.02f lying just under 0.02.
constexpr double kStepEpsilon = 1e-6;
// Game time reported in a first frame that added none (a zero delta or scale): "above 0" holds regardless.
constexpr double kFirstFrameTime = 1e-6;
}  // namespace

FrameSteps FrameClock::Advance(float unscaledDt) {
    const float dt = std::isfinite(unscaledDt) ? std::max(unscaledDt, 0.0f) : 0.0f;
    ++m_frameCount;
    m_unscaledDeltaTime = dt;
    m_unscaledTime += dt;
    const float scaled = std::min(dt, kMaxFrameDelta) * m_pendingScale;
    m_deltaTime = scaled;
    m_time += scaled;
    m_accumulator += scaled;
    FrameSteps steps{0, scaled};
    const double fixed = static_cast<double>(kFixedDeltaTime);
    while (m_accumulator + kStepEpsilon >= fixed) {
        m_accumulator -= fixed;
        ++steps.fixedSteps;
    }
    return steps;
}

void FrameClock::SetTimeScale(float scale) {
    m_pendingScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f;
}

double FrameClock::time() const {
    return m_frameCount > 0 ? std::max(m_time, kFirstFrameTime) : 0.0;
}

}  // namespace engine
