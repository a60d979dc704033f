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

std::string NodeLabel(const BtNodeSpec& spec) {
    return fmt::format("{} ({})", spec.where, spec.type);
}

template <class T>
T Parameter(const BtNodeSpec& spec, const char* key, T value, engine::JsonReader& reader) {
    if (const auto found = spec.json.find(key); found != spec.json.end()) {
        auto scope = reader.Field(key);
        engine::ReadJsonValue(*found, value, reader);
    }
    return value;
}

void ReadTaskFields(const TaskType& type, const BtNodeSpec& spec, Task& task, engine::JsonReader& reader,
                    SharedVariables& variables) {
    const auto fields = spec.json.find("fields");
    if (fields == spec.json.end() || fields->is_null()) return;
    auto scope = reader.Field("fields");
    if (!fields->is_object()) return reader.WrongType(*fields, "an object of fields");
    TaskFieldContext context{reader, variables};
    for (const auto& [key, value] : fields->items()) {
        auto field = reader.Field(key);
        const TaskField* found = nullptr;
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

std::unique_ptr<BtNode> BuildTask(const BtNodeSpec& spec, engine::JsonReader& reader, BehaviorTree& tree,
                                  SharedVariables& variables) {
    const TaskType* type = TaskRegistry::Get().Find(spec.type);
    if (type == nullptr) {
        reader.Problem(fmt::format("no task type '{}' is registered", spec.type), "leaving the node out");
        return nullptr;
    }
    std::unique_ptr<Task> task = type->create();
    TaskBuilderAccess::SetTree(*task, tree);
    try {
        task->OnReset();
    } catch (const std::exception& e) {
        reader.Problem(fmt::format("OnReset of '{}' threw: {}", spec.type, e.what()), "leaving the node out");
        return nullptr;
    }
    ReadTaskFields(*type, spec, *task, reader, variables);
    return task;
}

std::unique_ptr<BtNode> BuildBuiltIn(const BtNodeSpec& spec, const BehaviorTreeAsset& asset,
                                     engine::JsonReader& reader, BehaviorTree& tree,
                                     SharedVariables& variables) {
    std::unique_ptr<BtNode> node;
    if (spec.type == "Sequence") {
        node = std::make_unique<Sequence>(Parameter(spec, "reactive", false, reader));
    } else if (spec.type == "Selector") {
        node = std::make_unique<Selector>(Parameter(spec, "reactive", false, reader));
    } else if (spec.type == "Parallel") {
        node = std::make_unique<Parallel>();
    } else if (spec.type == "Inverter") {
        node = std::make_unique<Inverter>();
    } else {
        int count = Parameter(spec, "count", 0, reader);
        if (count < 0) {
            auto scope = reader.Field("count");
            reader.Problem(fmt::format("a count of {} is below 0", count), "repeating for ever");
            count = 0;
        }
        node = std::make_unique<Repeater>(count, Parameter(spec, "endOnFailure", false, reader));
    }
    for (const BtNodeSpec& childSpec : spec.children) {
        std::unique_ptr<BtNode> child = BuildNode(childSpec, asset, tree, variables);
        if (!child) continue;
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
    for (const BtVariableSpec& spec : asset.variables()) {
        engine::JsonReader reader(asset.source(), fmt::format("variable '{}'", spec.name));
        std::unique_ptr<SharedVariable> variable = registry.Create(spec.type);
        if (!variable) {
            reader.Problem(fmt::format("no shared variable type '{}' is registered", spec.type),
                           "leaving it out");
            continue;
        }
        if (const SharedVariable* existing = variables.Find(spec.name)) {
            if (typeid(*existing) != typeid(*variable)) {
                reader.Problem(fmt::format("it was set as a {} before the tree was built, not a {}",
                                           registry.NameOf(*existing), spec.type),
                               "keeping that one");
            }
            continue;
        }
        variable->SetVariableName(spec.name);
        if (!spec.value.is_null()) {
            auto scope = reader.Field("value");
            variable->ReadValue(spec.value, reader);
        }
        variables.Add(std::move(variable));
    }
}

std::unique_ptr<BtNode> BuildNode(const BtNodeSpec& spec, const BehaviorTreeAsset& asset, BehaviorTree& tree,
                                  SharedVariables& variables) {
    engine::JsonReader reader(asset.source(), NodeLabel(spec));
    std::unique_ptr<BtNode> node = IsBuiltInNode(spec.type)
                                       ? BuildBuiltIn(spec, asset, reader, tree, variables)
                                       : BuildTask(spec, reader, tree, variables);
    if (node) node->SetName(spec.name.empty() ? spec.type : spec.name);
    return node;
}

}  // namespace platform::detail
