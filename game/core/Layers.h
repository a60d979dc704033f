#pragma once

namespace game {

// The game's physics layers; the scene's layers carry these names at these numbers.
enum class Layers {
    Default = 0,
    Weapon = 6,
    Metal = 7,
    Floor = 10,
    Wood = 11,
    GroundOuter = 12,
    Props = 13,
    Hulk = 14,
    AI = 15,
    Pickable = 16,
    UI3D = 17,
    Mech = 18,
};

// Names the engine's layers after Layers (the engine names Default itself). Called once at start; a layer
// that already has its name is left alone, a clash is logged by the engine.
void NameGameLayers();

}  // namespace game
