/*
 * Turns a behavior tree asset into live nodes, depth first: a node is made, its children go
 * through BuildNode in turn and are attached to it, and it gets its name last. A type is either
 * built in, with parameters taken from the entry's own JSON, or a registered task, whose fields
 * are read through the task type's field table. A node that fails comes back as nullptr and its
 * parent goes on without it, so a bad entry costs its own subtree and not its siblings.
 */
#include "platform/bt/detail/TreeBuilder.h"

#include <exception>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonReader.h"
#include "platform/bt/SharedVariableRegistry.h"
#include "platform/bt/TaskRegistry.h"
#include "platform/bt/detail/BuiltInNodes.h"

namespace platform::detail {

namespace {

std::string NodeLabel(const BtNodeEntry& entry) {
    return fmt::format("{} ({})", entry.where, entry.type);
}

// The value passed in is the default and comes back unchanged when the key is missing. It also
// fixes T, so the literal at the call decides what is read: false reads a bool, 0 an int.
template <class T>
T Parameter(const BtNodeEntry& entry, const char* key, T value, engine::JsonReader& reader) {
    if (const auto found = entry.json.find(key); found != entry.json.end()) {
        auto scope = reader.Field(key);
        engine::ReadJsonValue(*found, value, reader);
    }
    return value;
}

// Walks the keys of the JSON, not the fields of the type, so a field the asset doesn't mention
// keeps what the task's construction and OnReset gave it. A null value does the same, though its
// key must still name a known field to avoid the warning.
void ReadTaskFields(const TaskType& type, const BtNodeEntry& entry, Task& task, engine::JsonReader& reader,
                    SharedVariables& variables) {
    const auto fields = entry.json.find("fields");
    if (fields == entry.json.end() || fields->is_null()) return;
    auto scope = reader.Field("fields");
    if (!fields->is_object()) return reader.WrongType(*fields, "an object of fields");
    TaskFieldContext context{reader, variables};
    for (const auto& [key, value] : fields->items()) {
        auto field = reader.Field(key);
        const TaskField* found = nullptr;
        // The search doesn't stop at a match, so if a type lists a name twice the later field is
        // used.
        for (const TaskField& candidate : type.fields) {
            if (candidate.name == key) found = &candidate;
        }
        if (found == nullptr) {
            reader.Warn(fmt::format("task type '{}' has no such field; ignored", type.name));
            continue;
        }
        if (!value.is_null()) found->read(task, value, context);
    }
}

std::unique_ptr<BtNode> BuildTask(const BtNodeEntry& entry, engine::JsonReader& reader, BehaviorTree& tree,
                                  SharedVariables& variables) {
    const TaskType* type = TaskRegistry::Get().Find(entry.type);
    if (type == nullptr) {
        reader.Problem(fmt::format("no task type '{}' is registered", entry.type), "leaving the node out");
        return nullptr;
    }
    std::unique_ptr<Task> task = type->create();
    // The order matters: OnReset runs with the tree already set, and before the fields are read.
    // Run after them, it could overwrite the asset's values with its defaults.
    TaskBuilderAccess::SetTree(*task, tree);
    try {
        task->OnReset();
    } catch (const std::exception& e) {
        reader.Problem(fmt::format("OnReset of '{}' threw: {}", entry.type, e.what()),
                       "leaving the node out");
        return nullptr;
    }
    ReadTaskFields(*type, entry, *task, reader, variables);
    return task;
}

std::unique_ptr<BtNode> BuildBuiltIn(const BtNodeEntry& entry, const BehaviorTreeAsset& asset,
                                     engine::JsonReader& reader, BehaviorTree& tree,
                                     SharedVariables& variables) {
    std::unique_ptr<BtNode> node;
    if (entry.type == "Sequence") {
        node = std::make_unique<Sequence>(Parameter(entry, "reactive", false, reader));
    } else if (entry.type == "Selector") {
        node = std::make_unique<Selector>(Parameter(entry, "reactive", false, reader));
    } else if (entry.type == "Parallel") {
        node = std::make_unique<Parallel>();
    } else if (entry.type == "Inverter") {
        node = std::make_unique<Inverter>();
    } else {
        // This branch takes every built-in type not named above, so a new one needs its own branch
        // or it turns into a Repeater.
        int count = Parameter(entry, "count", 0, reader);
        if (count < 0) {
            auto scope = reader.Field("count");
            reader.Problem(fmt::format("a count of {} is below 0", count), "repeating for ever");
            // 0 stands for no limit and is also the default for a missing key, so a count of -3
            // acts as if none were given.
            count = 0;
        }
        node = std::make_unique<Repeater>(count, Parameter(entry, "endOnFailure", false, reader));
    }
    for (const BtNodeEntry& childEntry : entry.children) {
        std::unique_ptr<BtNode> child = BuildNode(childEntry, asset, tree, variables);
        if (!child) continue;
        // Composites gather children, anything else is taken for a Decorator without a check. A
        // built-in node type must therefore derive from one of the two.
        if (auto* composite = dynamic_cast<Composite*>(node.get())) {
            composite->AddChild(std::move(child));
        } else {
            static_cast<Decorator&>(*node).SetChild(std::move(child));
        }
    }
    return node;
}

}  // namespace

void DeclareVariables(const BehaviorTreeAsset& asset, SharedVariables& variables) {
    const SharedVariableRegistry& registry = SharedVariableRegistry::Get();
    for (const BtVariableEntry& entry : asset.variables()) {
        engine::JsonReader reader(asset.source(), fmt::format("variable '{}'", entry.name));
        std::unique_ptr<SharedVariable> variable = registry.Create(entry.type);
        if (!variable) {
            reader.Problem(fmt::format("no shared variable type '{}' is registered", entry.type),
                           "leaving it out");
            continue;
        }
        if (const SharedVariable* existing = variables.Find(entry.name)) {
            // The new variable is made before this lookup so that the dynamic types can be
            // compared. A variable of the same type is kept silently, one of another type is kept
            // with a message; either way the asset's value is not read.
            if (typeid(*existing) != typeid(*variable)) {
                reader.Problem(fmt::format("it was set as a {} before the tree was built, not a {}",
                                           registry.NameOf(*existing), entry.type),
                               "keeping that one");
            }
            continue;
        }
        variable->SetVariableName(entry.name);
        // A null value leaves the variable as the registry created it. The name and value are set
        // first because the pointer is given away in Add.
        if (!entry.value.is_null()) {
            auto scope = reader.Field("value");
            variable->ReadValue(entry.value, reader);
        }
        variables.Add(std::move(variable));
    }
}

// BuildBuiltIn calls back here for each child. Every call makes its own reader, so the label in a
// message is that of the node concerned and not of its parent.
std::unique_ptr<BtNode> BuildNode(const BtNodeEntry& entry, const BehaviorTreeAsset& asset,
                                  BehaviorTree& tree, SharedVariables& variables) {
    engine::JsonReader reader(asset.source(), NodeLabel(entry));
    std::unique_ptr<BtNode> node = IsBuiltInNode(entry.type)
                                       ? BuildBuiltIn(entry, asset, reader, tree, variables)
                                       : BuildTask(entry, reader, tree, variables);
    if (node) node->SetName(entry.name.empty() ? entry.type : entry.name);
    return node;
}

}  // namespace platform::detail
