#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/Json.h"
#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonReader.h"
#include "platform/bt/SharedVariable.h"
#include "platform/bt/SharedVariableRegistry.h"
#include "platform/bt/SharedVariables.h"

namespace platform {

class Task;

// What a field reader works with while a tree builds a task: the reader names file, node and field.
struct TaskFieldContext {
    engine::JsonReader& reader;
    SharedVariables& variables;
};

struct TaskField {
    std::string name;
    std::function<void(Task&, const engine::Json&, TaskFieldContext&)> read;
};

// Declares the authored fields of task class T, once, in T's
//   static void Fields(TaskFields<T>& f) { f.Add("Not", &T::Not).Add("Level", &T::Level); }
// A field of a shared-variable class is authored as {"shared": "Name"} (bound to the tree's variable of that
// name, which is added when the tree does not declare it) or as a literal value of its own. Any other field
// takes a literal through the engine's JSON codecs (bool, numbers, text, enumerations as numbers, lists).
template <class T>
class TaskFields {
public:
    explicit TaskFields(std::vector<TaskField>& fields) : m_fields(fields) {}

    template <class B, class M>
    TaskFields& Add(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        m_fields.push_back(TaskField{
            std::move(name), [member](Task& task, const engine::Json& json, TaskFieldContext& context) {
                Read(static_cast<T&>(task).*member, json, context);
            }});
        return *this;
    }

private:
    template <class M>
    static void Read(M& field, const engine::Json& json, TaskFieldContext& context) {
        if constexpr (std::is_base_of_v<SharedVariable, M>) {
            const auto shared = json.is_object() ? json.find("shared") : json.end();
            if (shared == json.end()) return field.ReadValue(json, context.reader);
            if (!shared->is_string()) return context.reader.WrongType(*shared, "a variable name");
            Bind(field, shared->template get<std::string>(), context);
        } else {
            engine::ReadJsonValue(json, field, context.reader);
        }
    }

    template <class M>
    static void Bind(M& field, const std::string& name, TaskFieldContext& context) {
        M* variable = context.variables.template FindOrAdd<M>(name);
        if (variable == nullptr) {
            const SharedVariableRegistry& names = SharedVariableRegistry::Get();
            return context.reader.Problem(
                fmt::format("variable '{}' is a {}, not a {}", name,
                            names.NameOf(*context.variables.Find(name)), names.NameOf(typeid(M))),
                "keeping the field's own value");
        }
        field.BindTo(*variable);
    }

    std::vector<TaskField>& m_fields;
};

}  // namespace platform
