#pragma once

#include "engine/core/Handle.h"
#include "game/level/SharedLevel.h"
#include "game/level/StateBase.h"
#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"

namespace game {

class LevelController;

// The base of the flow tasks that prepare the scene for a status with a state object and hand the tick on
// to that state. Each run ends with success.
class StateFlowTask : public platform::Action {
public:
    SharedLevel Level;
    engine::Handle<game::StateBase> StateBase;  // not authored: the state component on the state object

    // When StateBase is empty, takes the state component of the object in the state variable.
    void OnStart() override;
    platform::TaskStatus OnUpdate() override;

protected:
    // The task's state variable ("MenuState" for the menu task).
    virtual const platform::SharedGameObject& StateObject() const = 0;
    // The run, with the level present.
    virtual void Run(LevelController& level) = 0;
    // OnBehaviorTreeUpdate of the state, when there is one.
    void UpdateState(LevelController& level);
    // The outcome check (which outside play only counts the live teams), then the player is found and bound
    // to the active character.
    static void CheckAndBindPlayer(LevelController& level);
    // The run of the menu and the world map: the near camera view, CheckAndBindPlayer, the zone and area
    // tables and the active character's camera setting `withWorldTables` (the menu), the third-person camera
    // switched off, the state's flow update, and the mixer's menu snapshot.
    void RunMenuView(LevelController& level, bool withWorldTables);
    // Switches the third-person camera on or off, when the level has one.
    static void EnableFollowCamera(LevelController& level, bool enabled);

private:
    bool m_reportedLevel = false;
    bool m_reportedState = false;
};

}  // namespace game
