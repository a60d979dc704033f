#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/bt/BtNode.h"

namespace platform::detail {

// "Sequence", "Selector", "Parallel", "Inverter" or "Repeater".
bool IsBuiltInNode(std::string_view type);

class Composite : public BtNode {
public:
    void AddChild(std::unique_ptr<BtNode> child) { m_children.push_back(std::move(child)); }

protected:
    std::size_t childCount() const { return m_children.size(); }
    BtNode& child(std::size_t index) const { return *m_children[index]; }
    void AbortChildren() override;

private:
    std::vector<std::unique_ptr<BtNode>> m_children;
};

// Runs its children in order until one fails (Failure) or all succeed (Success). A reactive sequence, while
// a child runs, first runs the guards of the children before it and fails, aborting that child, when one
// no longer passes.
class Sequence final : public Composite {
public:
    explicit Sequence(bool reactive) : m_reactive(reactive) {}
    // Passes when its leading conditionals all succeed; empty when it does not start with one.
    std::optional<bool> Guard() override;

protected:
    void Begin() override { m_index = 0; }
    TaskStatus Step() override;

private:
    bool m_reactive;
    std::size_t m_index = 0;
};

// Runs its children in order until one succeeds (Success) or all fail (Failure). A reactive selector, while
// a child runs, first runs the guards of the children before it; when one passes, the running child is
// aborted and the selector goes on from that child in the same tick.
class Selector final : public Composite {
public:
    explicit Selector(bool reactive) : m_reactive(reactive) {}

protected:
    void Begin() override { m_index = 0; }
    TaskStatus Step() override;

private:
    bool m_reactive;
    std::size_t m_index = 0;
};

// Runs every unfinished child each tick: fails as soon as one fails (aborting the others), succeeds when all
// have succeeded.
class Parallel final : public Composite {
protected:
    void Begin() override { m_done.assign(childCount(), false); }
    TaskStatus Step() override;

private:
    std::vector<bool> m_done;
};

class Decorator : public BtNode {
public:
    void SetChild(std::unique_ptr<BtNode> child) { m_child = std::move(child); }

protected:
    // nullptr when the content gave none (the decorator then fails).
    BtNode* child() const { return m_child.get(); }
    void AbortChildren() override;

private:
    std::unique_ptr<BtNode> m_child;
};

// Success for a failed child and Failure for a successful one.
class Inverter final : public Decorator {
protected:
    TaskStatus Step() override;
};

// Runs its child again each tick after it ends: `count` times (0: for ever), then succeeds; with
// endOnFailure, a failure of the child ends it with Failure. At most one run of the child per tick.
class Repeater final : public Decorator {
public:
    Repeater(int count, bool endOnFailure) : m_count(count), m_endOnFailure(endOnFailure) {}

protected:
    void Begin() override { m_runs = 0; }
    TaskStatus Step() override;

private:
    int m_count;
    bool m_endOnFailure;
    int m_runs = 0;
};

}  // namespace platform::detail
