#pragma once

namespace game {

// Names the interface components (panels, the loading cover, the message box and notices, the settings)
// for scenes and blueprints. Call once at start, before the first scene loads; a second call does nothing.
void RegisterUiTypes();

}  // namespace game
