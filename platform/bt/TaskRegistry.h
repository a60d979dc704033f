#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/bt/Task.h"
#include "platform/bt/TaskFields.h"

namespace platform {

struct TaskType {
    std::string name;
    std::function<std::unique_ptr<Task>()> create;
    std::vector<TaskField> fields;
};

// Binds task class names in tree content to the game's task classes. Main thread only.
class TaskRegistry {
public:
    static TaskRegistry& Get();

    // T derives from Action or Conditional and is default-constructible; T::Fields(TaskFields<T>&) is run
    // when T declares it. A name taken by another class, or by a built-in node ("Sequence", "Selector",
    // "Parallel", "Inverter", "Repeater"), is refused with an error; a second registration of T does nothing.
    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Action, T> || std::is_base_of_v<Conditional, T>);
        static_assert(std::is_default_constructible_v<T>);
        TaskType* type = Claim(std::move(name), typeid(T));
        if (type == nullptr) return;
        type->create = [] { return std::make_unique<T>(); };
        if constexpr (requires(TaskFields<T> & fields) { T::Fields(fields); }) {
            TaskFields<T> fields(type->fields);
            T::Fields(fields);
        }
    }

    // nullptr when no class is registered under `name`.
    const TaskType* Find(std::string_view name) const;

private:
    struct Entry {
        std::unique_ptr<TaskType> type;
        const std::type_info* cls;
    };
    TaskType* Claim(std::string name, const std::type_info& cls);

    std::vector<Entry> m_entries;
};

}  // namespace platform
