#pragma once

namespace game {

// Names the advertising components for scenes and blueprints. Call once at start, before the first scene
// loads; a second call does nothing.
void RegisterAdsTypes();

}  // namespace game
