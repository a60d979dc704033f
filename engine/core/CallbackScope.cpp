/*
 * Ties the world's EnterCallback and LeaveCallback to a scope, so leaving also happens during
 * exception unwinding.
 */
#include "engine/core/CallbackScope.h"

#include "engine/core/detail/World.h"

namespace engine {

CallbackScope::CallbackScope(const GameObject& object) {
    detail::World::Get().EnterCallback(object);
}

CallbackScope::~CallbackScope() {
    detail::World::Get().LeaveCallback();
}

}  // namespace engine
