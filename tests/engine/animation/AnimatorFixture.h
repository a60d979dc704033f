#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// A controller file of tests/engine/animation/data/.
inline std::shared_ptr<AnimatorController> LoadTestController(const std::string& file) {
    const std::filesystem::path path = std::filesystem::path(__FILE__).parent_path() / "data" / file;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return ReadAnimatorController(Json::parse(text.str()), path.string());
}

// A fresh world with one object "Hero" playing Controllers/TestCharacter.json: Base (Idle, Walk, Attack from
// any state on the trigger "Attack" while "Weapon" != 0) and Upper (weight 0, IK pass, one looping state).
class AnimatorWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        hero = GameObject::Create("Hero");
        animator = hero->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    void TearDown() override { Runtime::Get().Reset(); }

    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            Runtime::Get().Step(dt);
    }

    std::shared_ptr<AnimatorController> controller = LoadTestController("Controllers/TestCharacter.json");
    GameObject* hero = nullptr;
    Animator* animator = nullptr;
};

}  // namespace engine
