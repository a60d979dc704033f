/*
 * Registers the component types, instantiates the level generator blueprint and runs its
 * generation to the end in a test's world. Construction and generation are separate so that a test
 * can set the dungeon's flow and seed in between. A constructor cannot use a fatal assertion, so a
 * failed load shows as null pointers until Generate asserts on them.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderRegistration.h"
#include "game/characters/CharactersRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/core/CoreRegistration.h"
#include "game/world/LevelGenerator.h"
#include "game/world/WorldRegistration.h"
#include "platform/dungeon/DungeonGenerator.h"
#include "platform/dungeon/DungeonRegistration.h"
#include "tests/support/TestWorld.h"

namespace test {

// The shipped level generator, instantiated from its blueprint with every type its tiles carry registered.
struct ContentLevelGenerator {
    ContentLevelGenerator() {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterAudioTypes();
        platform::RegisterDungeonTypes();
        game::RegisterCoreTypes();
        game::RegisterCharactersTypes();
        game::RegisterCombatTypes();
        game::RegisterWorldTypes();
        engine::GameObject* object = engine::Blueprint::Instantiate(
            "Blueprints/Dungeon/LevelGenerator", engine::Vector3::Zero(), engine::Quaternion());
        if (object == nullptr) return;
        generator = object->GetComponent<game::LevelGenerator>();
        // Left null when the object or the component is missing, so a check of dungeon covers
        // generator as well.
        if (generator != nullptr) dungeon = generator->Dungeon();
    }

    // Starts the generation and steps the world until it is complete (an assertion fails if it is not).
    void Generate(TestWorld& world) const {
        ASSERT_NE(dungeon, nullptr) << "the level generator blueprint did not load";
        generator->GenerateRandom();
        // The bound of 300 steps makes a stalled generation fail the assertion below instead of
        // hanging the test.
        for (int frame = 0; frame < 300 && generator->Status != platform::GenerationStatus::Complete; ++frame)
            world.Step();
        ASSERT_EQ(generator->Status, platform::GenerationStatus::Complete);
    }

    game::LevelGenerator* generator = nullptr;
    platform::DungeonGenerator* dungeon = nullptr;
};

}  // namespace test
