#pragma once

namespace platform {

// Names the widget components for scenes and blueprints. Call once at start, before any scene loads; a
// second call does nothing.
void RegisterWidgetTypes();

}  // namespace platform
