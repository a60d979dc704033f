/*
 * Provides the fixture that UI tests build on: it resets the process-wide engine state around each
 * test and offers helpers that build canvases, rects, buttons and labels. A test creates its
 * objects, feeds input through the script pointer, and calls Step to let frames process it. The
 * helpers return plain pointers to objects that live in the engine's world, so a test does not
 * delete them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A fresh world with an 800 x 600 screen, the UI and input joined to the frame, and a scripted input source.
class UiWorld : public ::testing::Test {
protected:
    UiWorld() {
        // The reset comes before the installs, so that input and UI join the new runtime and not
        // the one being discarded.
        Runtime::Get().Reset();
        Screen::SetResolution(800, 600, false);
        Input::Reset();
        auto source = std::make_unique<ScriptedInputSource>();
        // Taken before the move, which leaves the unique_ptr empty.
        script = source.get();
        Input::SetSource(std::move(source));
        Input::Install();
        UiSystem::Install();
    }
    ~UiWorld() override {
        Runtime::Get().Reset();
        Input::Reset();
        Screen::Reset();
    }

    void Step(int frames = 1) {
        // Each frame advances by a fixed 1/60 s, so results do not depend on real time.
        for (int i = 0; i < frames; ++i)
            Runtime::Get().Step(1.0f / 60.0f);
    }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<RectTransform>();
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return object;
    }
    // A rect at `position` (its lower-left corner, from the parent's lower-left corner) with `size`.
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&parent->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        // With both anchors on the parent's lower-left corner nothing is stretched, so sizeDelta
        // is the size itself, and the zero pivot makes anchoredPosition the position of the
        // lower-left corner.
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2::Zero();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
        GameObject* object = MakeRect(name, parent, position, size);
        // The component order shows in the UI tree dump, which prints the image before the button.
        object->AddComponent<Image>();
        return object->AddComponent<Button>();
    }
    Text* MakeLabel(GameObject* parent, const std::string& text) {
        GameObject* object = GameObject::Create("Label");
        object->transform().SetParent(&parent->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        // Anchors at opposite corners with no size delta make the label exactly as large as its
        // parent.
        rect->anchorMin = Vector2::Zero();
        rect->anchorMax = Vector2::One();
        rect->sizeDelta = Vector2::Zero();
        auto* label = object->AddComponent<Text>();
        // Keeps a label that covers a button from taking the pointer in its place.
        label->raycastTarget = false;
        label->SetText(text);
        return label;
    }

    // Not owned: Input holds the source, so this is valid only while Input keeps it.
    ScriptedInputSource* script = nullptr;
};

}  // namespace engine
