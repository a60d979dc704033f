/*
 * Keeps a sorted list of animators and evaluates those that are active once per Animation phase.
 * Add and Remove maintain the list through the same binary search, while RunPhase works from a
 * copy of it, so callbacks can change the registration in the middle of a phase.
 */
#include "engine/animation/detail/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine::detail {

AnimatorSystem& AnimatorSystem::Get() {
    // Never destroyed: animators may leave it while the world is torn down at exit.
    static AnimatorSystem* const system = new AnimatorSystem();
    return *system;
}

void AnimatorSystem::Add(Animator& animator) {
    if (!m_hooked) {
        Runtime::Get().AddSystemHook(Phase::Animation, 0, [this] { RunPhase(); });
        m_hooked = true;
    }
    const int id = animator.GetInstanceID();
    // The reversed comparison matches the descending order: the search stops at the first id not
    // above the new one. With -4, -10, -12 stored, -11 goes before -12.
    const auto at = std::lower_bound(m_animators.begin(), m_animators.end(), id,
                                     [](const Entry& entry, int value) { return entry.instanceId > value; });
    if (at != m_animators.end() && at->instanceId == id) return;
    m_animators.insert(at, Entry{id, Handle<Animator>(&animator)});
}

void AnimatorSystem::Remove(Animator& animator) {
    const int id = animator.GetInstanceID();
    const auto at = std::lower_bound(m_animators.begin(), m_animators.end(), id,
                                     [](const Entry& entry, int value) { return entry.instanceId > value; });
    if (at != m_animators.end() && at->instanceId == id) m_animators.erase(at);
}

void AnimatorSystem::RunPhase() {
    std::erase_if(m_animators, [](const Entry& entry) { return !entry.animator; });
    // Callbacks may enable, disable or destroy animators: walk the list as it was when the phase began.
    m_running = m_animators;
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    for (const Entry& entry : m_running) {
        Animator* animator = entry.animator.Get();
        // Checked at each animator's turn, since an earlier one's callback may have destroyed or
        // disabled it after the copy was taken.
        if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
        animator->Evaluate(animator->updateMode == AnimatorUpdateMode::Normal ? scaled : unscaled);
    }
}

}  // namespace engine::detail
