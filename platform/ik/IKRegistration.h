#pragma once

namespace platform {

// Names the IK solver components for scenes and blueprints. Call once at start, before any scene loads; a
// second call does nothing.
void RegisterIKTypes();

}  // namespace platform
