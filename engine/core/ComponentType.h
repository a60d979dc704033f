#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class FieldInfo;
class MethodInfo;

// The registry's record of one component class: its name, factory, authored fields, callable methods and
// execution order. Every class gets one on first use (AddComponent<T>), named after the class; Register
// (ComponentRegistry.h) names it for files and adds fields and methods.
class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();
    ComponentType(std::type_index type, std::string name, Factory factory);
    ~ComponentType();
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& name() const { return m_name; }
    std::type_index typeIndex() const { return m_type; }
    // True once registered by name (files may name it).
    bool registered() const { return m_registered; }
    // A new, unattached instance (for AddComponent by name and live copies).
    std::unique_ptr<Component> Create() const;

    // Authored fields in declaration order.
    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return m_fields; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<std::unique_ptr<MethodInfo>>& methods() const { return m_methods; }
    const MethodInfo* FindMethod(std::string_view name) const;

    // Lower runs first within a phase; 0 by default.
    int executionOrder() const { return m_executionOrder; }
    void SetExecutionOrder(int order);

    // Used by ComponentRegistry and FieldTable.
    void SetRegisteredName(std::string name);
    FieldInfo& AddField(std::unique_ptr<FieldInfo> field);
    MethodInfo& AddMethod(std::unique_ptr<MethodInfo> method);

private:
    std::type_index m_type;
    std::string m_name;
    Factory m_factory;
    bool m_registered = false;
    int m_executionOrder = 0;
    std::vector<std::unique_ptr<FieldInfo>> m_fields;
    std::vector<std::unique_ptr<MethodInfo>> m_methods;
};

namespace detail {
ComponentType& EnsureComponentType(const std::type_info& type, ComponentType::Factory factory);
template <class T>
std::unique_ptr<Component> CreateComponent() {
    return std::make_unique<T>();
}
}  // namespace detail

// The record of T, made on first use.
template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType& type = detail::EnsureComponentType(typeid(T), &detail::CreateComponent<T>);
    return type;
}

}  // namespace engine
