#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace game {

class LevelController;

// A stashed pose of the player.
struct PlayerStateData {
    engine::Vector3 Position;
    engine::Quaternion Rotation;
    engine::Vector3 UserLook;  // the camera's user rotation
};

// A state object of the level scene: owns one screen of the game. The level controller makes the state of
// the current status current (OnExit of the old, OnEnter of the new) and calls OnLevelUpdate each frame
// while it is current; the status's flow task calls OnBehaviorTreeUpdate.
class StateBase : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> UI;            // the state's interface root
    engine::Handle<LevelController> Level;            // stored by OnBehaviorTreeUpdate
    engine::Handle<StateBase> PrevState;              // current before this one was entered
    std::optional<game::PlayerStateData> PlayerData;  // a stashed player pose

    template <class T>
    static void BaseFields(engine::FieldTable<T>& t) {
        t.Add("UI", &T::UI);
    }

    // Shows UI when it is set and inactive.
    virtual void OnEnter();
    // Hides UI when it is set and active.
    virtual void OnExit();
    virtual void OnLevelUpdate() {}
    virtual void OnBehaviorTreeUpdate(LevelController& level);

    // Takes the level and stashes the player's position and rotation; nothing without a player. The level
    // has no camera with a user rotation of its own, so UserLook stays zero.
    void StashPlayerData();
    // Puts the player back at the stashed pose, if one is stashed, and forgets it.
    void RestorePlayerData();
};

}  // namespace game
