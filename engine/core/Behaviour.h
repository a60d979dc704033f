#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

// A component that can be enabled and disabled, and that runs routines.
class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    // OnEnable / OnDisable at once when the object is active; does not stop routines.
    void SetEnabled(bool enabled);

    // Runs `routine` at once up to its first wait, then from the frame's routine phases. Refused (logged
    // error, empty handle) when the object is inactive or being destroyed. The routine stops when this
    // behaviour is destroyed or its object deactivated, not when the behaviour is disabled.
    RoutineHandle StartRoutine(Routine routine);
    // A stop from inside the routine itself takes effect at its next wait.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // Routines started here and not yet ended.
    int runningRoutineCount() const { return m_routineCount; }

private:
    friend class BehaviourAccess;
    int m_routineCount = 0;
};

}  // namespace engine
