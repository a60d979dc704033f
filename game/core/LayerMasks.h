#pragma once

namespace game {

// The shared physics layer masks of ray casts and overlap queries, built from the layer names when the
// game's types are registered (0 before).
struct LayerMasks {
    static inline int AI = 0;          // alarm overlaps, player placement
    static inline int GroundMask = 0;  // world-map terrain
    static inline int UI3DMask = 0;
    static inline int RaycastSolidMask = 0;  // what blocks a barrel or a destination
    static inline int RaycastShootMask = 0;  // every layer but AI: the AI spheres never stop a shot
    static inline int CharactersMask = 0;    // living characters' hit boxes
    static inline int WeaponLayer = 0;       // a layer number, not a mask

    static void Build();
};

}  // namespace game
