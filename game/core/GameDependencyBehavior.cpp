/*
 * Ties a component's place in the dependency registry to its lifetime: added in Start once both
 * providers answer, taken out in OnDestroy.
 */
#include "game/core/GameDependencyBehavior.h"

#include "engine/core/Log.h"
#include "game/core/Provider.h"

namespace game {

void GameDependencyBehavior::Start() {
    level = Provider<ILevelStatus>::Get();
    m_registry = Provider<IDependencyRegistry>::Get();
    if (!level || !m_registry) {
        engine::Log::Error("'{}' {}: no LevelController in the scene; it will not be updated",
                           gameObject().name(), type().name());
        return;
    }
    m_registry->AddDependency(*this);
}

void GameDependencyBehavior::OnDestroy() {
    // Empty when Start never ran or found no registry.
    if (IDependencyRegistry* registry = m_registry.Get()) registry->RemoveDependency(*this);
}

}  // namespace game
