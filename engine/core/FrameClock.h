#pragma once

#include <cstdint>

namespace engine {

struct FrameSteps {
    int fixedSteps = 0;
    // Game time this frame adds: the clamped real delta times the time scale (s).
    float scaledDelta = 0.0f;
};

// The pure frame clock: real frame deltas in, game time and the fixed-step count out. A fixed step is
// kFixedDeltaTime of game time: the time scale changes how many steps run, never their length. One frame
// adds at most kMaxFrameDelta of real time to game time. At time scale 0 no step runs. The game time not
// yet covered by a step carries over to the next frame.
class FrameClock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;

    // Starts the next frame. A negative delta counts as 0. The time scale set since the last call applies.
    FrameSteps Advance(float unscaledDt);

    // Negative scales count as 0; applies from the next Advance.
    void SetTimeScale(float scale);
    // The scale last set (what the next frame will use).
    float timeScale() const { return m_pendingScale; }

    // Frames advanced so far (1 during the first frame).
    std::int64_t frameCount() const { return m_frameCount; }
    // Game time at this frame (s); above 0 from the first frame on.
    double time() const;
    float deltaTime() const { return m_deltaTime; }
    // Real time, unclamped and unscaled (s).
    double unscaledTime() const { return m_unscaledTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    // Game time at the end of the last fixed step started (steps * kFixedDeltaTime).
    double fixedTime() const { return static_cast<double>(m_fixedStepCount) * kFixedDeltaTime; }
    // Counts each fixed step as it starts (see Runtime); fixedTime() follows it.
    void BeginFixedStep() { ++m_fixedStepCount; }

private:
    float m_pendingScale = 1.0f;
    std::int64_t m_frameCount = 0;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_accumulator = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    std::int64_t m_fixedStepCount = 0;
};

}  // namespace engine
