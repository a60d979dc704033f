#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace platform {
class DungeonGenerator;
}  // namespace platform

namespace game {

class Location;
struct ZoneEncounter;

// What the level's spawners need of the level: the encounter being played, the saved place it was entered
// at, the generator whose completion they wait for, and the list of objects destroyed with the zone.
// Offered by the level controller through Provider<ISpawnLevel>.
class ISpawnLevel {
public:
    virtual ~ISpawnLevel() = default;

    // The encounter of the current place; its team map is the one every spawner counts into.
    virtual const ZoneEncounter& SpawnEncounter() const = 0;
    // The saved place the level was entered at; nullptr for a plain zone.
    virtual const Location* SpawnLocation() const = 0;
    // The generator that builds the level; nullptr when the scene has none.
    virtual platform::DungeonGenerator* SpawnGenerator() const = 0;
    // Hands over an object placed outside the level's hierarchy; the level destroys it with the zone.
    virtual void AddUnparentedObject(engine::GameObject& object) = 0;
};

}  // namespace game
