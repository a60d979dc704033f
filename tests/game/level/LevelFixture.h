#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/characters/CharacterControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/GameDependencyBehavior.h"
#include "game/level/LevelController.h"
#include "game/level/StateBase.h"
#include "platform/analytics/Analytics.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/Task.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TestWorld.h"

namespace test {

// "<object>.<call>" entries of the game's managed calls, in the shared CallRecorder list.
inline void RecordCall(const engine::Component& component, const char* call) {
    CallRecorder::Record(component.gameObject().name() + "." + call);
}

class RecordingState final : public game::StateBase {
public:
    void OnEnter() override {
        StateBase::OnEnter();
        RecordCall(*this, "OnEnter");
    }
    void OnExit() override {
        StateBase::OnExit();
        RecordCall(*this, "OnExit");
    }
    void OnLevelUpdate() override { RecordCall(*this, "OnLevelUpdate"); }
};

class RecordingDependant final : public game::GameDependencyBehavior {
public:
    void UpdateManaged() override { RecordCall(*this, "UpdateManaged"); }
};

class RecordingCharacter final : public game::CharacterControl {
public:
    void UpdateManaged() override {
        RecordCall(*this, "UpdateManaged");
        CharacterControl::UpdateManaged();
    }
};

// A flow-tree task that records each tick and keeps running.
class RecordTick final : public platform::Action {
public:
    platform::TaskStatus OnUpdate() override {
        CallRecorder::Record("Flow.Tick");
        return platform::TaskStatus::Running;
    }
};

// A level built in code: a LevelController with a game-flow tree child that records its ticks, started and
// stepped one frame, without a GameManager (its start routine logs that and stops), so the status is the
// test's to set. Analytics records are cleared once the controller exists.
class LevelFixture : public testing::Test {
protected:
    LevelFixture();

    // A state object mapped to `status`, with an interface root of its own.
    RecordingState& AddState(game::GameStatus status, const std::string& name);
    // A character on `team` that joins its roster at its start (the next frame).
    RecordingCharacter& AddCharacter(const std::string& name, int team, bool ai);
    // The player (team 0, not AI) with a bound profile, so the clock runs.
    RecordingCharacter& AddPlayer();

    TestWorld world;
    game::LevelController* level = nullptr;
    std::shared_ptr<game::CharacterProfile> profile;
};

}  // namespace test
