#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/Provider.h"
#include "game/world/camera/CameraConfig.h"
#include "game/world/camera/CameraRegistration.h"
#include "game/world/camera/CameraShake.h"
#include "game/world/camera/ICameraLevel.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/MathPrinters.h"

namespace test {

// A generated level as the camera sees it: an area, a winner and the live teams a test sets.
class CameraLevelStub final : public engine::Behaviour, public game::ICameraLevel {
public:
    bool area = true;
    bool generated = true;
    engine::Handle<game::CharacterControl> winner;
    std::vector<int> liveTeams;

    void Awake() override { game::Provider<game::ICameraLevel>::Set(*this); }
    bool HasCurrentArea() const override { return area; }
    bool IsLevelGenerated() const override { return generated; }
    game::CharacterControl* LevelWinner() const override { return winner.Get(); }
    const std::vector<int>& LevelLiveTeams() const override { return liveTeams; }
};

// A sandbox level with a main camera carrying a third-person camera and its shake, one following
// configuration (3 m behind, 2 m up, turning with the forward) and the player at the origin. The level's
// round started long ago, so the camera smooths unless a test moves the start time; the level is ready to
// start rather than playing, so that only the tests move the characters.
class CameraFixture : public CharacterFixture {
protected:
    CameraFixture() {
        game::RegisterCameraTypes();
        engine::GameObject& object = world.Spawn("Main Camera");
        object.SetTag("MainCamera");
        camera = object.AddComponent<engine::Camera>();
        shake = object.AddComponent<game::CameraShake>();
        rig = object.AddComponent<game::ThirdPersonCamera>();
        follow = MakeConfig("Follow");
        rig->CameraConfigCollection = {follow};
        player = &MakeCharacter("Player", 0, false);
        player->CharacterProfile = std::make_shared<game::CharacterProfile>();
        level->State().StartTime = -100.0f;
        level->SetGameStatus(game::GameStatus::ReadyToStart);
        world.Step();
        rig->CamTarget = player;
    }

    static std::shared_ptr<game::CameraConfig> MakeConfig(std::string name) {
        auto config = std::make_shared<game::CameraConfig>();
        config->DisplayName = std::move(name);
        config->Follow = true;
        config->Postion = {0.0f, 2.0f, -3.0f};
        config->DefaultPositionSmoothing = 0.0f;  // the offset is in place from the first step
        return config;
    }

    // One frame of the world, then the camera's late step.
    void CameraFrame(float dt = TestWorld::kFrame) {
        world.Step(dt);
        rig->UpdateCamera();
    }

    // Game time passes in frames of a tenth of a second, without the camera's step.
    void Advance(float seconds) {
        for (; seconds > 1e-4f; seconds -= 0.1f)
            world.Step(std::min(seconds, 0.1f));
    }

    engine::Transform& cam() { return camera->transform(); }

    engine::Camera* camera = nullptr;
    game::CameraShake* shake = nullptr;
    game::ThirdPersonCamera* rig = nullptr;
    std::shared_ptr<game::CameraConfig> follow;
    game::CharacterControl* player = nullptr;
};

}  // namespace test
