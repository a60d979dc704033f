#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "platform/bt/BehaviorTreeAsset.h"
#include "platform/bt/BtNode.h"
#include "platform/bt/SharedVariables.h"
#include "platform/bt/TaskStatus.h"

namespace platform {

// A behaviour tree on an object: its own nodes built from a tree asset, and its shared variables. The
// engine never runs it: only Tick advances it (whether or not the component is enabled). Running tasks are
// aborted (OnEnd) when the tree is rebuilt, restarted or destroyed.
class BehaviorTree final : public engine::Behaviour {
public:
    // Authored: the tree file ("tree": its content path) and whether a pass that ended starts again at the
    // next tick (else Tick keeps answering its result until Restart).
    std::shared_ptr<BehaviorTreeAsset> tree;
    bool restartWhenComplete = true;

    static void Fields(engine::FieldTable<BehaviorTree>& table);

    // Builds from `tree` when it is set.
    void Awake() override;
    void OnDestroy() override;

    // Builds the nodes of `asset` in place of the current ones; nullptr leaves the tree empty.
    void SetTree(std::shared_ptr<BehaviorTreeAsset> asset);

    // One pass from the root, resuming the running nodes: the root's result. Inactive, with an error the
    // first time, for a tree without nodes.
    TaskStatus Tick();
    // The root's last result.
    TaskStatus status() const;
    // Aborts the running pass; the next Tick starts from the root.
    void Restart();

    SharedVariables& variables() { return m_variables; }
    const SharedVariables& variables() const { return m_variables; }
    // Sets the variable of class V named `name`, adding it when absent. False, with an error, when the name
    // belongs to a variable of another class.
    template <class V>
    bool SetVariableValue(std::string_view name, typename V::ValueType value) {
        V* variable = m_variables.FindOrAdd<V>(name);
        if (variable == nullptr) return ReportWrongClass(name, typeid(V));
        variable->SetValue(std::move(value));
        return true;
    }
    // The variable of exactly class V; nullptr when absent or of another class.
    template <class V>
    V* GetVariable(std::string_view name) const {
        return m_variables.Find<V>(name);
    }

private:
    bool ReportWrongClass(std::string_view name, const std::type_info& wanted) const;

    SharedVariables m_variables;
    std::unique_ptr<BtNode> m_root;
    bool m_reportedEmpty = false;
};

}  // namespace platform
