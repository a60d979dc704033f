#pragma once

#include "engine/assets/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// A character's place on the world map and whether it lies dead. Positions are local to the map.
class WorldMap {
public:
    engine::Vector3 Position;
    engine::Quaternion Rotation{0.0f, 0.0f, 0.0f, 0.0f};  // saved and hashed; nothing writes it
    engine::Vector3 CameraPosition;
    engine::Vector3 CursorPosition;       // local to the cursor's parent
    engine::Vector3 CursorWorldPosition;  // neither compared nor hashed
    engine::Vector3 DeathPosition;
    bool IsDead = false;

    static void Fields(engine::RecordFields<WorldMap>& f);

    // The hash of (Position.x, 0, Position.z): the height never changes it, -0 hashes as +0.
    int LocationHash() const;
    // Exact float comparison of Position, CameraPosition, CursorPosition and DeathPosition, Rotation with
    // NaN equal to NaN, and IsDead; CursorWorldPosition is not compared.
    bool Equals(const WorldMap& other) const;
    bool operator==(const WorldMap& other) const { return Equals(other); }
    int GetHashCode() const;
};

}  // namespace game
