/*
 * Answers tag queries through the owning object, so the component must be attached before they are
 * called.
 */
#include "engine/core/Component.h"

#include "engine/core/detail/World.h"

namespace engine {

Component::Component() = default;

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject->CompareTag(tag);
}

const std::string& Component::tag() const {
    return m_gameObject->tag();
}

}  // namespace engine
