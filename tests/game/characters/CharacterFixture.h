#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderRegistration.h"
#include "game/characters/AIControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharactersRegistration.h"
#include "game/characters/SandboxLevel.h"
#include "game/core/CoreRegistration.h"
#include "tests/support/TestWorld.h"

namespace test {

// A headless world with a sandbox level (status Playing, four rosters) and helpers to make bare characters:
// an object with a CharacterControl and an AI child, no rig, animator or agent unless asked.
class CharacterFixture : public testing::Test {
protected:
    CharacterFixture() {
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterRenderTypes();
        game::RegisterCoreTypes();
        game::RegisterCharactersTypes();
        level = &world.Spawn<game::SandboxLevel>("Level");
    }

    template <class T = game::CharacterControl>
    T& MakeCharacter(const std::string& name, int team, bool ai, engine::Vector3 position = {}) {
        engine::GameObject& object = world.Spawn(name);
        object.transform().SetPosition(position);
        object.SetActive(false);
        T& character = *object.AddComponent<T>();
        character.StaticFields.Team = team;
        character.Flags.IsAI = ai;
        engine::GameObject& aiObject = world.Spawn(name + "AI");
        aiObject.transform().SetParent(&object.transform(), false);
        aiObject.AddComponent<game::AIControl>();
        object.SetActive(true);
        return character;
    }

    // Steps one frame and answers the game time of it.
    float Frame(float dt = TestWorld::kFrame) {
        world.Step(dt);
        return engine::Time::time();
    }

    TestWorld world;
    game::SandboxLevel* level = nullptr;
};

}  // namespace test
