/*
 * Holds the task types that tree content can name. Claim only reserves the name and class;
 * Register then fills in the factory and fields through the returned pointer. Each TaskType has
 * its own allocation, so such pointers stay valid while the list grows.
 */
#include "platform/bt/TaskRegistry.h"

#include "engine/core/Log.h"
#include "platform/bt/detail/BuiltInNodes.h"

namespace platform {

TaskRegistry& TaskRegistry::Get() {
    static TaskRegistry registry;
    return registry;
}

TaskType* TaskRegistry::Claim(std::string name, const std::type_info& cls) {
    if (detail::IsBuiltInNode(name)) {
        engine::Log::Error("Behaviour tree: task type name '{}' is a built-in node; not registered", name);
        return nullptr;
    }
    for (const Entry& entry : m_entries) {
        // Null makes Register stop here, so a repeated class does not get its fields added twice.
        if (*entry.cls == cls) return nullptr;
        if (entry.type->name == name) {
            engine::Log::Error("Behaviour tree: task type name '{}' is already taken; not registered", name);
            return nullptr;
        }
    }
    auto type = std::make_unique<TaskType>();
    type->name = std::move(name);
    m_entries.push_back(Entry{std::move(type), &cls});
    return m_entries.back().type.get();
}

const TaskType* TaskRegistry::Find(std::string_view name) const {
    for (const Entry& entry : m_entries) {
        if (entry.type->name == name) return entry.type.get();
    }
    return nullptr;
}

}  // namespace platform
