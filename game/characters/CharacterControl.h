#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Vector3.h"
#include "game/characters/UnitFlags.h"
#include "game/characters/UnitStaticFields.h"
#include "game/characters/UnitStaticFlags.h"
#include "game/characters/UnitTimings.h"

namespace game {

// The character component of the player and of every opponent. The level ticks it through its team's
// roster (UpdateManaged); the engine calls only its creation, start and destruction.
class CharacterControl : public engine::Behaviour {
public:
    UnitFlags Flags;
    UnitStaticFlags StaticFlags;
    UnitStaticFields StaticFields;
    UnitTimings Timings;
    engine::Vector3 spawnPosition;  // where the first Playing tick found it

    static void Fields(engine::FieldTable<CharacterControl>& t);

    // Joins the roster of its team (StaticFields.Team) in the level; leaves it when destroyed.
    void Start() override;
    void OnDestroy() override;

    // The per-frame tick, from the rosters, the menu and map states and the paused level.
    virtual void UpdateManaged();

    bool IsDead() const { return Flags.IsDead; }
    // Not AI and on team 0.
    bool IsPlayer() const { return !Flags.IsAI && StaticFields.Team == 0; }
    // Dealt or took damage, fired, spawned or was alerted less than 5 s ago, while the round is not won.
    bool IsInCombat() const;
};

}  // namespace game
