#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderRegistration.h"
#include "game/characters/AIControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharactersRegistration.h"
#include "game/characters/SandboxLevel.h"
#include "game/core/CoreRegistration.h"
#include "tests/support/TestWorld.h"

namespace test {

// An AI that decides nothing, so that the steering stays as a test set it.
class UndecidedAI final : public game::AIControl {
public:
    void UpdateAI() override {}
};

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

    // With `body`, the character gets a hit box: a 0.4 m sphere with a rigid body at its feet (made while
    // the object is active, so that the character's creation finds it). Ai is its AI component.
    template <class T = game::CharacterControl, class Ai = game::AIControl>
    T& MakeCharacter(const std::string& name, int team, bool ai, engine::Vector3 position = {},
                     bool body = false) {
        engine::GameObject& object = world.Spawn(name);
        object.transform().SetPosition(position);
        if (body) {
            engine::GameObject& part = world.Spawn(name + "Body");
            part.transform().SetParent(&object.transform(), false);
            part.AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
            part.AddComponent<engine::Rigidbody>();
        } else {
            object.SetActive(false);
        }
        T& character = *object.AddComponent<T>();
        character.StaticFields.Team = team;
        character.Flags.IsAI = ai;
        engine::GameObject& aiObject = world.Spawn(name + "AI");
        aiObject.transform().SetParent(&object.transform(), false);
        aiObject.AddComponent<Ai>();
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
