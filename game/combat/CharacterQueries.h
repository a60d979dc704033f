#pragma once

namespace game {

class Armor;
class CharacterControl;

// What the hit and the shot ask of a character beyond its own queries.
struct CharacterQueries {
    // The armour template of the character's current armour model; nullptr without one.
    static const Armor* CurrentArmor(const CharacterControl& character);
    // `of` fights `toward`: never within a team; else as the offered relations say (hostile without them).
    static bool IsHostile(const CharacterControl& of, const CharacterControl& toward);
    // A fire state plays on the base layer or on the rifle, melee or bow layer.
    static bool IsShooting(const CharacterControl& character);
    // The character fired or raised a fire event within the last 0.25 s, or is shooting.
    static bool IsAttacking(const CharacterControl& character);
};

}  // namespace game
