#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Viewer.h"
#include "engine/window/Window.h"

namespace engine {

// A world drawn by a real viewer in an offscreen 160 x 120 window (Mesa's software renderer does it without
// a display); tests are skipped where no OpenGL 3.3 context can be had. The window lasts the test suite.
class GlWorld : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.offscreen = true;
        s_window = Window::Open(settings).release();
    }
    static void TearDownTestSuite() {
        delete s_window;
        s_window = nullptr;
    }

    void SetUp() override {
        if (!s_window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
        Runtime::Get().Reset();
        Input::Reset();
        Screen::SetResolution(kWidth, kHeight, false);
        UiSystem::Install();
        viewer = Viewer::Create();
        ASSERT_NE(viewer, nullptr);
    }
    void TearDown() override {
        viewer.reset();
        Runtime::Get().Reset();
        Input::Reset();
        Screen::Reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            Runtime::Get().Step(1.0f / 60.0f);
        frame = viewer->ReadFrame();
    }

    // A pixel of the last frame, x from the left and y from the bottom.
    Color32 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(frame.height - 1 - y) * static_cast<size_t>(frame.width) +
                          static_cast<size_t>(x)) *
                         4;
        return {frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2], frame.pixels[i + 3]};
    }
    Color32 Centre() const { return At(frame.width / 2, frame.height / 2); }

    GameObject* MakeCanvas() {
        GameObject* object = GameObject::Create("Canvas");
        object->AddComponent<RectTransform>();
        object->AddComponent<Canvas>();
        return object;
    }
    // A rect with its lower-left corner at `position` in the parent, of `size` (pixels).
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&parent->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2::Zero();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    static inline Window* s_window = nullptr;
    std::unique_ptr<Viewer> viewer;
    RgbaImage frame;
};

// Channels within a few steps of each other (filtering and rounding).
inline bool Near(Color32 a, Color32 b) {
    constexpr int tolerance = 3;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, const Color32& c) {
    return out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace engine
