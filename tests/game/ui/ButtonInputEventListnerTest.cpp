/*
 * Checks that a named input button pressed on the keyboard clicks an on-screen button. The fixture
 * builds a button with a listener for one event, holds a key for some frames and compares the
 * click count. Other tests cover when the key is ignored, and how the listener is set up from
 * scene data.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/input/KeyCode.h"
#include "game/ui/ButtonInputEventListner.h"
#include "game/ui/UiRegistration.h"
#include "tests/engine/ui/UiWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using game::ButtonInputEvent;

// An on-screen button at (100, 100) that answers to a named input button and counts its clicks.
class InputBridge : public engine::UiWorld {
protected:
    // The event is assigned before the first Step(), because the listener derives its event name
    // when it starts. That step also fills in its button reference, which a later test uses.
    game::ButtonInputEventListner& Listen(ButtonInputEvent event) {
        canvas = MakeCanvas("Canvas");
        engine::Button* button = MakeButton("Action", canvas, {100, 100}, {100, 100});
        button->onClick.AddListener([this] { ++clicks; });
        auto* listener = button->gameObject().AddComponent<game::ButtonInputEventListner>();
        listener->Event = event;
        Step();
        return *listener;
    }
    // Holds the key for `frames` frames, then lets it go.
    void Hold(engine::KeyCode key, int frames) {
        script->PressKey(key);
        Step(frames);
        script->ReleaseKey(key);
        // Two more frames after the release, so clicks that went on after the key was let go would
        // be counted.
        Step(2);
    }

    engine::GameObject* canvas = nullptr;
    int clicks = 0;
};

// clicks is the expected total: 1 for an event that fires once per press, framesHeld for one that
// repeats, 0 for a key that does not drive the event.
struct HeldCase {
    ButtonInputEvent event;
    engine::KeyCode key;
    int framesHeld;
    int clicks;
};

class InputBridgeHeld : public InputBridge, public testing::WithParamInterface<HeldCase> {};

TEST_P(InputBridgeHeld, SubmitAndCancelClickOncePerPressTheOthersEveryFrameHeld) {
    const HeldCase& c = GetParam();
    Listen(c.event);
    Hold(c.key, c.framesHeld);
    EXPECT_EQ(clicks, c.clicks);
}

using K = engine::KeyCode;
// Submit held for 5 frames gives 1 click, while Fire1 held for 5 gives 5. The last row holds
// Return, the key that works for Submit, against Fire3 and expects nothing.
INSTANTIATE_TEST_SUITE_P(Table, InputBridgeHeld,
                         testing::Values(HeldCase{ButtonInputEvent::Submit, K::Return, 5, 1},
                                         HeldCase{ButtonInputEvent::Cancel, K::Escape, 4, 1},
                                         HeldCase{ButtonInputEvent::Fire1, K::LeftControl, 5, 5},
                                         HeldCase{ButtonInputEvent::Jump, K::Space, 3, 3},
                                         HeldCase{ButtonInputEvent::Fire3, K::Return, 3, 0}));

TEST_F(InputBridge, AButtonCoveredByAnotherControlDoesNotReact) {
    Listen(ButtonInputEvent::Fire1);
    // Created after the button on the same canvas and large enough to cover it, so the window is
    // what lies on top at the button's position.
    MakeRect("Window", canvas, {0, 0}, {400, 400})->AddComponent<engine::Image>();
    Hold(K::LeftControl, 3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputBridge, AButtonThatRefusesClicksIgnoresTheKeyToo) {
    game::ButtonInputEventListner& listener = Listen(ButtonInputEvent::Fire2);
    // The listener clicks through this button, so its interactable flag holds for the key as it
    // does for the mouse.
    listener.button->interactable = false;
    Hold(K::G, 2);
    EXPECT_EQ(clicks, 0);
}

// Event number 3 in the scene data must come out as Fire2, a repeating event, so IsSinglePress is
// false. The types are registered before the blueprint is read, since it refers to them by name.
TEST(InputBridgeAuthoring, TheSceneNamesTheEventByNumberAndStartGivesItsName) {
    test::TestWorld world;
    engine::UiSystem::Install();
    game::RegisterUiTypes();
    engine::JsonReader reader("Hud.json");
    const auto blueprint = engine::Blueprint::FromJson(engine::Json::parse(R"({
        "name": "Reload", "components": [{"type": "Button"},
            {"type": "ButtonInputEventListner", "fields": {"Event": 3}}]})"),
                                                       reader);
    ASSERT_NE(blueprint, nullptr);
    engine::GameObject* object = blueprint->Instantiate();
    world.Step();
    const auto* listener = object->GetComponent<game::ButtonInputEventListner>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->eventName, "Fire2");
    EXPECT_FALSE(listener->IsSinglePress);
    EXPECT_EQ(listener->button.Get(), object->GetComponent<engine::Button>());
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());
}

// Exactly one error is expected, and it must contain the object's name so that the faulty object
// can be found in the scene.
TEST(InputBridgeAuthoring, AListenerWithoutAButtonSaysSo) {
    test::TestWorld world;
    world.Spawn<game::ButtonInputEventListner>("Lonely");
    world.Step();
    EXPECT_THAT(world.log().Errors(), testing::ElementsAre(testing::HasSubstr("Lonely")));
}

}  // namespace
