#pragma once

namespace engine {

// Registers NavMeshSurface, NavMeshLink, NavMeshGeometry and NavMeshAgent by name for scenes and
// blueprints. Call once at start-up; a second call does nothing.
void RegisterNavigationTypes();

}  // namespace engine
