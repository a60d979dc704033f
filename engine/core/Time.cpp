/*
 * Gives game code read access to the Runtime's FrameClock, narrowing its times to float. The only
 * state kept here is the start date; the rest is asked of the clock on each call.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::int64_t g_startDateTicks = Time::kDefaultStartDateTicks;

const FrameClock& Clock() {
    return Runtime::Get().clock();
}
}  // namespace

// Inside a fixed step this switches to the fixed clock together with DeltaTime, so code shared by
// Update and FixedUpdate can use the same two calls.
float Time::time() {
    return static_cast<float>(Runtime::Get().InFixedStep() ? Clock().fixedTime() : Clock().time());
}

float Time::DeltaTime() {
    return Runtime::Get().InFixedStep() ? FrameClock::kFixedDeltaTime : Clock().deltaTime();
}

float Time::UnscaledTime() {
    return static_cast<float>(Clock().unscaledTime());
}

float Time::UnscaledDeltaTime() {
    return Clock().unscaledDeltaTime();
}

float Time::RealtimeSinceStartup() {
    return static_cast<float>(Clock().unscaledTime());
}

std::int64_t Time::FrameCount() {
    return Clock().frameCount();
}

float Time::TimeScale() {
    return Clock().timeScale();
}

void Time::SetTimeScale(float scale) {
    // The negated test also catches NaN, for which each comparison is false.
    if (!(scale >= 0.0f)) Log::Error("SetTimeScale: {} is not a time scale; using 0", scale);
    Runtime::Get().clock().SetTimeScale(scale);
}

float Time::FixedDeltaTime() {
    return FrameClock::kFixedDeltaTime;
}

float Time::FixedTime() {
    return static_cast<float>(Clock().fixedTime());
}

bool Time::InFixedStep() {
    return Runtime::Get().InFixedStep();
}

std::int64_t Time::LocalDateTicks() {
    // The multiplication is done in double and then cut to whole ticks: 2.5 s adds 25,000,000
    // ticks to the start date.
    return g_startDateTicks +
           static_cast<std::int64_t>(Clock().unscaledTime() * static_cast<double>(kTicksPerSecond));
}

void Time::SetStartDateTicks(std::int64_t ticks) {
    g_startDateTicks = ticks;
}

}  // namespace engine
