/*
 * Stores one record per component class, found by C++ type or by registered name.
 * EnsureComponentType makes the record on first use, and Claim later gives it a public name and
 * lists it. The records live in one shared table outside the registry object, so both paths see
 * the same ones.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

// byType owns the records; the other two hold plain pointers. Those survive a rehash because each
// record sits in its own allocation.
struct Records {
    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::vector<const ComponentType*> registered;
};

Records& TheRecords() {
    // Deliberately never deleted: built on first use, it serves registrations made during static
    // initialization and stays valid through static destruction.
    static Records* records = new Records();
    return *records;
}

// "game::HealthBar" -> "HealthBar".
std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    // Searching back from the first '<' skips scopes inside template arguments:
    // "engine::Pool<game::Item>" becomes "Pool<game::Item>". With no '<' the search covers the
    // whole name.
    const std::size_t templateStart = name.find('<');
    const std::size_t scope = name.rfind("::", templateStart);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace

namespace detail {
ComponentType& EnsureComponentType(const std::type_info& type, ComponentType::Factory factory,
                                   unsigned framePhases) {
    // A new slot starts out null. For a class that already has a record, the factory and phases
    // passed in are ignored.
    auto& slot = TheRecords().byType[std::type_index(type)];
    if (slot == nullptr)
        slot = std::make_unique<ComponentType>(std::type_index(type), ClassName(type), factory, framePhases);
    return *slot;
}
}  // namespace detail

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Claim(ComponentType& type, std::string name) {
    Records& records = TheRecords();
    // Checked before anything changes, so a refused type keeps its class name and stays out of the
    // list.
    auto it = records.byName.find(name);
    if (it != records.byName.end() && it->second != &type) {
        Log::Error("Component name '{}' is already registered for another class; {} stays unregistered", name,
                   type.name());
        return false;
    }
    type.SetRegisteredName(name);
    records.byName[std::move(name)] = &type;
    records.registered.push_back(&type);
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const Records& records = TheRecords();
    auto it = records.byName.find(name);
    return it == records.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    const Records& records = TheRecords();
    auto it = records.byType.find(type);
    return it == records.byType.end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> ComponentRegistry::RegisteredTypes() const {
    return TheRecords().registered;
}

}  // namespace engine
