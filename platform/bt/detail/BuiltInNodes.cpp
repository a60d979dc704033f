/*
 * Implements the control nodes, which run their children and turn the children's results into
 * their own. When a child is still running, the node returns Running and its position or done
 * flags let the next tick resume there. Reactive sequences and selectors first run the guards of
 * earlier children again, which may abort the running child.
 */
#include "platform/bt/detail/BuiltInNodes.h"

#include <array>

namespace platform::detail {

bool IsBuiltInNode(std::string_view type) {
    static constexpr std::array<std::string_view, 5> kNames{"Sequence", "Selector", "Parallel", "Inverter",
                                                            "Repeater"};
    for (std::string_view name : kNames) {
        if (name == type) return true;
    }
    return false;
}

void Composite::AbortChildren() {
    for (auto& child : m_children)
        child->Abort();
}

std::optional<bool> Sequence::Guard() {
    bool any = false;
    for (std::size_t i = 0; i < childCount(); ++i) {
        const std::optional<bool> passed = child(i).Guard();
        // Only leading guards count: with two conditionals before a plain action, both run and the
        // action ends the scan. With the action first, the result is empty, not a pass.
        if (!passed) break;
        if (!*passed) return false;
        any = true;
    }
    return any ? std::optional<bool>(true) : std::nullopt;
}

TaskStatus Sequence::Step() {
    if (m_reactive) {
        // Begin sets m_index to 0, so a fresh run has no earlier guards to check.
        for (std::size_t i = 0; i < m_index; ++i) {
            const std::optional<bool> passed = child(i).Guard();
            if (passed && !*passed) {
                child(m_index).Abort();
                return TaskStatus::Failure;
            }
        }
    }
    for (; m_index < childCount(); ++m_index) {
        const TaskStatus status = child(m_index).Run();
        if (status != TaskStatus::Success) return status;
    }
    return TaskStatus::Success;
}

TaskStatus Selector::Step() {
    if (m_reactive) {
        for (std::size_t i = 0; i < m_index; ++i) {
            const std::optional<bool> passed = child(i).Guard();
            if (passed && *passed) {
                child(m_index).Abort();
                // If child 2 was running and child 0 passes, the loop below starts at child 0,
                // whose conditions then run a second time as part of its normal run.
                m_index = i;
                break;
            }
        }
    }
    for (; m_index < childCount(); ++m_index) {
        const TaskStatus status = child(m_index).Run();
        if (status != TaskStatus::Failure) return status;
    }
    return TaskStatus::Failure;
}

TaskStatus Parallel::Step() {
    bool allDone = true;
    for (std::size_t i = 0; i < childCount(); ++i) {
        // Running a finished child again would start it anew.
        if (m_done[i]) continue;
        const TaskStatus status = child(i).Run();
        if (status == TaskStatus::Failure) {
            // Children that already ended are merely reset to Inactive; End is not called on them
            // twice.
            AbortChildren();
            return TaskStatus::Failure;
        }
        if (status == TaskStatus::Success) {
            m_done[i] = true;
        } else {
            allDone = false;
        }
    }
    return allDone ? TaskStatus::Success : TaskStatus::Running;
}

void Decorator::AbortChildren() {
    if (m_child) m_child->Abort();
}

TaskStatus Inverter::Step() {
    if (child() == nullptr) return TaskStatus::Failure;
    switch (const TaskStatus status = child()->Run()) {
        case TaskStatus::Success:
            return TaskStatus::Failure;
        case TaskStatus::Failure:
            return TaskStatus::Success;
        default:
            return status;
    }
}

TaskStatus Repeater::Step() {
    if (child() == nullptr) return TaskStatus::Failure;
    const TaskStatus status = child()->Run();
    if (status == TaskStatus::Running) return TaskStatus::Running;
    if (status == TaskStatus::Failure && m_endOnFailure) return TaskStatus::Failure;
    ++m_runs;
    // With a count of 3, the first two finished runs give Running and the third Success. Failed
    // runs count too unless m_endOnFailure is set.
    return m_count > 0 && m_runs >= m_count ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace platform::detail
