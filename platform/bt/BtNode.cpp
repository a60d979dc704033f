/*
 * Pairs each Begin with one End around one or more Step calls, whether the run finishes or is
 * aborted.
 */
#include "platform/bt/BtNode.h"

namespace platform {

TaskStatus BtNode::Run() {
    if (m_status != TaskStatus::Running) Begin();
    m_status = Step();
    if (m_status != TaskStatus::Running) End();
    return m_status;
}

void BtNode::Abort() {
    if (m_status == TaskStatus::Running) {
        AbortChildren();
        End();
    }
    m_status = TaskStatus::Inactive;
}

}  // namespace platform
