/*
 * Ties the navigation components to the names under which ComponentRegistry knows them. The
 * strings stand apart from the class names: renaming a class leaves its registered name as it is.
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

void RegisterNavigationTypes() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<NavMeshSurface>("NavMeshSurface");
    registry.Register<NavMeshLink>("NavMeshLink");
    registry.Register<NavMeshGeometry>("NavMeshGeometry");
    registry.Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
