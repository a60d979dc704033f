#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameDifficultySetting;

// What a character needs of the level beyond its status and rosters; offered by the level controller
// through Provider<ICharacterLevel>.
class ICharacterLevel {
public:
    virtual ~ICharacterLevel() = default;
    // The object characters are parented under: the dungeon's root for opponents when a dungeon was
    // built (nullptr otherwise), the level controller's object for the player.
    virtual engine::Transform* CharacterParent(bool player) = 0;
    // The difficulty of the level; nullptr when none.
    virtual const GameDifficultySetting* LevelDifficulty() const = 0;
    // Hands over an object placed outside the level's hierarchy (a weapon dropped by the dead); the level
    // destroys it with the zone.
    virtual void AddUnparentedObject(engine::GameObject& object) = 0;
};

}  // namespace game
