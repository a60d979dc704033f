#pragma once

namespace engine {

// What a routine waits for; co_await one of these inside a Routine.
// Resumes in the next frame's routine phase (after Update).
struct NextFrame {};
// Resumes at the end of this frame (after rendering); from inside the end-of-frame phase, of the next one.
struct EndOfFrame {};
// Resumes at the first routine phase, at least one frame later, where `seconds` of scaled game time have
// passed; never at time scale 0.
struct WaitForSeconds {
    float seconds = 0.0f;
};
// The same over real time (RealtimeSinceStartup); ignores the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};

// Any one of the waits above, as a value: what a routine stepped by hand reports it waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime };
    Kind kind = Kind::None;
    float seconds = 0.0f;

    constexpr RoutineWait() = default;
    constexpr RoutineWait(NextFrame) : kind(Kind::NextFrame) {}
    constexpr RoutineWait(EndOfFrame) : kind(Kind::EndOfFrame) {}
    constexpr RoutineWait(WaitForSeconds w) : kind(Kind::Seconds), seconds(w.seconds) {}
    constexpr RoutineWait(WaitForSecondsRealtime w) : kind(Kind::SecondsRealtime), seconds(w.seconds) {}
};

}  // namespace engine
