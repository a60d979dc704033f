/*
 * A tree component owns the nodes built from its asset and advances them when ticked. Setting a
 * tree, restarting and destruction all abort the current root first, so running tasks are ended
 * before anything else happens to them. A null root means there is nothing to run, and the methods
 * that use it test for that.
 */
#include "platform/bt/BehaviorTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/bt/SharedVariableRegistry.h"
#include "platform/bt/detail/TreeBuilder.h"

namespace platform {

void BehaviorTree::Fields(engine::FieldTable<BehaviorTree>& table) {
    table.Add("tree", &BehaviorTree::tree);
    table.Add("restartWhenComplete", &BehaviorTree::restartWhenComplete);
}

void BehaviorTree::Awake() {
    if (tree) SetTree(tree);
}

void BehaviorTree::OnDestroy() {
    if (m_root) m_root->Abort();
}

void BehaviorTree::SetTree(std::shared_ptr<BehaviorTreeAsset> asset) {
    if (m_root) m_root->Abort();
    m_root.reset();
    m_reportedEmpty = false;
    tree = std::move(asset);
    if (!tree) return;
    // Declared before the nodes are built, because the builder is given the variables. Existing
    // ones are not cleared here.
    detail::DeclareVariables(*tree, m_variables);
    m_root = detail::BuildNode(tree->root(), *tree, *this, m_variables);
}

TaskStatus BehaviorTree::Tick() {
    if (!m_root) {
        // Logged once per SetTree, which resets the flag; otherwise each tick would repeat the
        // error.
        if (!m_reportedEmpty) {
            engine::Log::Error("Behaviour tree '{}': ticked without nodes ({})", gameObject().name(),
                               tree ? "its root could not be built from " + tree->source() : "no tree set");
            m_reportedEmpty = true;
        }
        return TaskStatus::Inactive;
    }
    const TaskStatus last = m_root->status();
    const bool ended = last == TaskStatus::Success || last == TaskStatus::Failure;
    // With restarting off, a finished tree answers its old result without running a node.
    if (ended && !restartWhenComplete) return last;
    return m_root->Run();
}

TaskStatus BehaviorTree::status() const {
    return m_root ? m_root->status() : TaskStatus::Inactive;
}

void BehaviorTree::Restart() {
    if (m_root) m_root->Abort();
}

bool BehaviorTree::ReportWrongClass(std::string_view name, const std::type_info& wanted) const {
    const SharedVariableRegistry& names = SharedVariableRegistry::Get();
    engine::Log::Error("Behaviour tree '{}': variable '{}' is a {}, not a {}; not set", gameObject().name(),
                       name, names.NameOf(*m_variables.Find(name)), names.NameOf(wanted));
    return false;
}

}  // namespace platform
