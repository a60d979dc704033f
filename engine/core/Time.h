#pragma once

#include <cstdint>

namespace engine {

// The frame's clocks, read from the Runtime's FrameClock (seconds). One value for the whole frame, except
// inside a fixed step, where time() is the fixed clock and DeltaTime() the step length.
class Time {
public:
    // Scaled game time; above 0 from the first frame. (Lower case: a member cannot share the class name.)
    static float time();
    static float DeltaTime();
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float RealtimeSinceStartup();
    // 1 during the first frame.
    static std::int64_t FrameCount();
    // The scale last set.
    static float TimeScale();
    // From the next frame; negative values count as 0.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static float FixedTime();
    static bool InFixedStep();

    // The local date in 100 ns ticks since 0001-01-01 00:00: the start date (set by app/ from the wall
    // clock; 2024-01-01 00:00 by default) plus the real time since startup.
    static std::int64_t LocalDateTicks();
    static void SetStartDateTicks(std::int64_t ticks);
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kDefaultStartDateTicks = 638'396'640'000'000'000;
};

}  // namespace engine
