#pragma once

#include <optional>
#include <string>

#include "platform/bt/TaskStatus.h"

namespace platform {

// A node of a built behaviour tree: a task, a composite or a decorator. One run is one visit within a
// tick: a node that is not running starts first; a node that ends (success or failure) ends in that run.
class BtNode {
public:
    BtNode() = default;
    BtNode(const BtNode&) = delete;
    BtNode& operator=(const BtNode&) = delete;
    virtual ~BtNode() = default;

    TaskStatus Run();
    // Ends a running node and its running children without a result; its status becomes Inactive.
    void Abort();
    // The result of the last run; Inactive before the first one and after an abort.
    TaskStatus status() const { return m_status; }

    // The authored name, or the type's name when none was given.
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // For reactive selectors: runs the conditions that guard this node, if it has any, and says whether they
    // pass. Empty for a node without conditions in front.
    virtual std::optional<bool> Guard() { return std::nullopt; }

protected:
    virtual void Begin() {}
    virtual TaskStatus Step() = 0;
    // After the last step of a run that ended, and on an abort (after the children were aborted).
    virtual void End() {}
    virtual void AbortChildren() {}

private:
    TaskStatus m_status = TaskStatus::Inactive;
    std::string m_name;
};

}  // namespace platform
