#pragma once

namespace game {

// Names the game's component, asset, template and flow-tree variable classes, and those of the platform
// stand-ins it uses, for scenes, blueprints and content files. Call once at start, before the first scene
// loads; a second call does nothing.
void RegisterGameComponents();

}  // namespace game
