#pragma once

namespace platform {

// Names BehaviorTree for scenes and blueprints and makes tree files loadable by class. Call once at start,
// before any scene loads; a second call does nothing.
void RegisterBehaviorTreeTypes();

}  // namespace platform
