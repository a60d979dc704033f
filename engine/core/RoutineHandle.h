#pragma once

#include <memory>

namespace engine {

namespace detail {
struct RoutineState;
}

// A weak reference to a routine started on a Behaviour. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : m_state(std::move(state)) {}

    // Ends the routine: at once, or at its next wait when called from inside it. No-op once it has ended.
    void Stop();
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<detail::RoutineState> m_state;
};

}  // namespace engine
