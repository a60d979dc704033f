/*
 * Holds what is known about one component class and looks up its fields and methods by name.
 * Lookups are linear and return the first match, or nullptr.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/MethodInfo.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace {
// Constant-initialized, so it is already zero when registrations run during static initialization.
std::size_t g_typeCount = 0;
}

ComponentType::ComponentType(std::type_index type, std::string name, Factory factory, unsigned framePhases)
    : m_type(type),
      m_index(g_typeCount++),
      m_name(std::move(name)),
      m_factory(factory),
      m_framePhases(framePhases) {}

ComponentType::~ComponentType() = default;

std::unique_ptr<Component> ComponentType::Create() const {
    return m_factory();
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : m_fields) {
        if (field->name() == name) return field.get();
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name) const {
    for (const auto& method : m_methods) {
        if (method->name() == name) return method.get();
    }
    return nullptr;
}

void ComponentType::SetExecutionOrder(int order) {
    m_executionOrder = order;
    // The world keeps callback lists sorted by this order, so a change has to mark them for
    // sorting again.
    detail::World::Get().MarkCallbackOrderDirty();
}

void ComponentType::SetRegisteredName(std::string name) {
    m_name = std::move(name);
    m_registered = true;
}

FieldInfo& ComponentType::AddField(std::unique_ptr<FieldInfo> field) {
    m_fields.push_back(std::move(field));
    // The reference outlives later additions: growing the vector moves the owning pointers, not
    // the FieldInfo. AddMethod relies on the same.
    return *m_fields.back();
}

MethodInfo& ComponentType::AddMethod(std::unique_ptr<MethodInfo> method) {
    m_methods.push_back(std::move(method));
    return *m_methods.back();
}

}  // namespace engine
