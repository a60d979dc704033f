/*
 * Maps names in tree content to factories for shared-variable classes, and classes back to names
 * for messages. Both directions scan one list, in which Add lets no name and no class occur twice.
 * The instance is built on first use, with the built-in classes already in it.
 */
#include "platform/bt/SharedVariableRegistry.h"

#include "engine/core/Log.h"

namespace platform {

SharedVariableRegistry& SharedVariableRegistry::Get() {
    static SharedVariableRegistry registry;
    return registry;
}

SharedVariableRegistry::SharedVariableRegistry() {
    Register<SharedGameObject>("SharedGameObject");
    Register<SharedBool>("SharedBool");
    Register<SharedInt>("SharedInt");
    Register<SharedFloat>("SharedFloat");
    Register<SharedString>("SharedString");
}

void SharedVariableRegistry::Add(std::string name, std::type_index type,
                                 std::function<std::unique_ptr<SharedVariable>()> create) {
    for (const Entry& entry : m_entries) {
        // Tested before the name, so registering a class again under its own name is silent
        // instead of a clash.
        if (entry.type == type) return;
        if (entry.name == name) {
            engine::Log::Error(
                "Behaviour tree: shared variable type name '{}' is already taken; not registered", name);
            return;
        }
    }
    m_entries.push_back(Entry{std::move(name), type, std::move(create)});
}

std::unique_ptr<SharedVariable> SharedVariableRegistry::Create(std::string_view name) const {
    for (const Entry& entry : m_entries) {
        if (entry.name == name) return entry.create();
    }
    return nullptr;
}

std::string SharedVariableRegistry::NameOf(std::type_index type) const {
    for (const Entry& entry : m_entries) {
        if (entry.type == type) return entry.name;
    }
    return "an unregistered type";
}

std::string SharedVariableRegistry::NameOf(const SharedVariable& variable) const {
    // typeid on a polymorphic reference yields the object's actual class, not SharedVariable.
    return NameOf(typeid(variable));
}

}  // namespace platform
