#pragma once

namespace game {

// Names the core's component and asset classes (templates, configurations, markers, conditionals) for
// scenes, blueprints and content files. Call once at start, before the first scene loads; a second call
// does nothing.
void RegisterCoreTypes();

}  // namespace game
