/*
 * Changes the enabled flag and passes routine work to the scheduler, with this behaviour as the
 * owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/detail/Access.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Stored before the world is told, so that RefreshEnabled finds the new state on the
    // component.
    m_enabled = enabled;
    detail::World::Get().RefreshEnabled(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return detail::RoutineScheduler::Get().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

void Behaviour::StopAllRoutines() {
    detail::RoutineScheduler::Get().StopAllOf(*this);
}

}  // namespace engine
