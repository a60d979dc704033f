#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace widgettest {

// A headless world with an 800 x 600 screen and one canvas over it.
class WidgetWorld : public ::testing::Test {
protected:
    WidgetWorld() {
        engine::Screen::SetResolution(800, 600, false);
        engine::GameObject* object = engine::GameObject::Create("Canvas");
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Canvas>();
        canvas = &object->transform();
    }
    // Steps frames of `dt` real seconds until `seconds` have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        world.Steps(frames, dt);
    }

    test::TestWorld world;
    engine::Transform* canvas = nullptr;
};

}  // namespace widgettest
