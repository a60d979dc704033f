#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animator;

namespace detail {

// Runs the enabled animators in the Animation phase, in creation order. Animators join in OnEnable and
// leave in OnDisable; the phase hook is added when the first one joins and stays for the run.
class AnimatorSystem {
public:
    static AnimatorSystem& Get();

    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    AnimatorSystem() = default;
    void RunPhase();

    struct Entry {
        int instanceId;  // creation order: ids count down
        Handle<Animator> animator;
    };
    std::vector<Entry> m_animators;  // by descending instance id
    std::vector<Entry> m_running;    // the list as the phase began; reused
    bool m_hooked = false;
};

}  // namespace detail
}  // namespace engine
