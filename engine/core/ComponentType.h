#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class FieldInfo;
class MethodInfo;

// The per-frame callbacks a class may override. A class that overrides none of one is never visited in that
// phase.
enum class FramePhase : unsigned { FixedUpdate = 1u, Update = 2u, LateUpdate = 4u };
constexpr unsigned kAllFramePhases = 7u;

// The registry's record of one component class: its name, factory, authored fields, callable methods and
// execution order. Every class gets one on first use (AddComponent<T>), named after the class; Register
// (ComponentRegistry.h) names it for files and adds fields and methods.
class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();
    ComponentType(std::type_index type, std::string name, Factory factory,
                  unsigned framePhases = kAllFramePhases);
    ~ComponentType();
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& name() const { return m_name; }
    std::type_index typeIndex() const { return m_type; }
    // 0, 1, 2, ... in the order the records were made: a dense key for tables kept per class.
    std::size_t index() const { return m_index; }
    // True once registered by name (files may name it).
    bool registered() const { return m_registered; }
    // A new, unattached instance (for AddComponent by name and live copies).
    std::unique_ptr<Component> Create() const;

    // Authored fields in declaration order.
    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return m_fields; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<std::unique_ptr<MethodInfo>>& methods() const { return m_methods; }
    const MethodInfo* FindMethod(std::string_view name) const;

    // Whether the class overrides the phase's callback (true when that could not be told).
    bool HasFramePhase(FramePhase phase) const { return (m_framePhases & static_cast<unsigned>(phase)) != 0; }

    // Lower runs first within a phase; 0 by default.
    int executionOrder() const { return m_executionOrder; }
    void SetExecutionOrder(int order);

    // Used by ComponentRegistry and FieldTable.
    void SetRegisteredName(std::string name);
    FieldInfo& AddField(std::unique_ptr<FieldInfo> field);
    MethodInfo& AddMethod(std::unique_ptr<MethodInfo> method);

private:
    std::type_index m_type;
    std::size_t m_index;
    std::string m_name;
    Factory m_factory;
    unsigned m_framePhases;
    bool m_registered = false;
    int m_executionOrder = 0;
    std::vector<std::unique_ptr<FieldInfo>> m_fields;
    std::vector<std::unique_ptr<MethodInfo>> m_methods;
};

namespace detail {
ComponentType& EnsureComponentType(const std::type_info& type, ComponentType::Factory factory,
                                   unsigned framePhases);
template <class T>
std::unique_ptr<Component> CreateComponent() {
    return std::make_unique<T>();
}

// The frame phases whose callback T overrides. A callback found by `&T::Name` to be Component's own empty one
// is not overridden; one that cannot be looked up plainly (ambiguous, inaccessible) counts as overridden, so
// that such a class is called as before.
template <class T>
constexpr unsigned FramePhasesOf() {
    using Empty = void (Component::*)();
    unsigned phases = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Empty>; })
        phases |= static_cast<unsigned>(FramePhase::FixedUpdate);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Empty>; })
        phases |= static_cast<unsigned>(FramePhase::Update);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Empty>; })
        phases |= static_cast<unsigned>(FramePhase::LateUpdate);
    return phases;
}
}  // namespace detail

// The record of T, made on first use.
template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType& type =
        detail::EnsureComponentType(typeid(T), &detail::CreateComponent<T>, detail::FramePhasesOf<T>());
    return type;
}

}  // namespace engine
