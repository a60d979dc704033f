#include "engine/core/Component.h"

#include "engine/core/detail/World.h"

namespace engine {

Component::Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject->CompareTag(tag);
}

const std::string& Component::tag() const {
    return m_gameObject->tag();
}

bool Component::isActiveAndEnabled() const {
    return m_gameObject->activeInHierarchy();
}

}  // namespace engine
