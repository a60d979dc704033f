#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldTable.h"

namespace engine {

// Binds component type names to factories, authored fields and methods. Scenes, blueprints, animation
// events and live copies all use it. Registration is explicit (a library's registration function, or
// ENGINE_REGISTER_COMPONENT in a .cpp that the program links for another reason: static libraries drop
// object files nothing refers to).
class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    // Names T for files and runs T::Fields(FieldTable<T>&) when T declares it.
    // A second registration of T does nothing; a name taken by another class is refused with an error.
    template <class T>
    ComponentType& Register(std::string name) {
        ComponentType& type = ComponentTypeOf<T>();
        if (type.registered() || !Claim(type, std::move(name))) return type;
        if constexpr (requires(FieldTable<T> & table) { T::Fields(table); }) {
            FieldTable<T> table(type);
            T::Fields(table);
        }
        return type;
    }
    // The record of T (made on first use, registered or not).
    template <class T>
    ComponentType& TypeOf() {
        return ComponentTypeOf<T>();
    }
    template <class T>
    void SetExecutionOrder(int order) {
        ComponentTypeOf<T>().SetExecutionOrder(order);
    }

    // A registered type by name; nullptr if none.
    const ComponentType* Find(std::string_view name) const;
    // Any type that has a record (registered or not); nullptr if none.
    const ComponentType* Find(std::type_index type) const;
    // Registered types, in registration order.
    std::vector<const ComponentType*> RegisteredTypes() const;

private:
    bool Claim(ComponentType& type, std::string name);
};

template <class T>
void SetExecutionOrder(int order) {
    ComponentRegistry::Get().SetExecutionOrder<T>(order);
}

#define ENGINE_REGISTER_COMPONENT_CONCAT2(a, b) a##b
#define ENGINE_REGISTER_COMPONENT_CONCAT(a, b) ENGINE_REGISTER_COMPONENT_CONCAT2(a, b)
// At namespace scope in the component's .cpp: registers Type under its class name.
#define ENGINE_REGISTER_COMPONENT(Type)                                         \
    static const bool ENGINE_REGISTER_COMPONENT_CONCAT(registered_, __LINE__) = \
        (::engine::ComponentRegistry::Get().Register<Type>(#Type), true)

}  // namespace engine
