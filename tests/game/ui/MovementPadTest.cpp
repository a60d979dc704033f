#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MovementPad.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/MathPrinters.h"

namespace test {
namespace {

using engine::Vector2;
using game::MovementPad;

// Writes the player's steering late in each frame, after the character's own step.
class Steering final : public engine::Behaviour {
public:
    engine::Handle<game::CharacterControl> player;
    bool on = false;
    engine::Vector3 move;
    Vector2 start;
    bool arrived = false;  // the move target reached, the vector not yet cleared

    void LateUpdate() override {
        game::CharacterControl* character = player.Get();
        if (!on || character == nullptr) return;
        character->MoveVector = move;
        const engine::Vector3 feet = character->transform().position();
        character->Fields.lastMoveTarget = arrived ? feet : feet + engine::Vector3(0, 0, 2);
        character->ControllerInput.MoveStartPosition = start;
    }
};

// The stick on the left half of a 1280 x 720 screen: an anchor rect from the lower-left corner, the pad in
// it and the knob in the pad. The test steers the player late in each frame, before the stick reads it.
class MovementPadTest : public CharacterFixture {
protected:
    MovementPadTest() : player(MakeCharacter("Hero", 0, false, {0, 0, 0})) {
        steering = &world.Spawn<Steering>("Steering");
        steering->player = &player;
        engine::GameObject& canvas = world.Spawn("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        anchor = &Rect("Anchor", canvas, {0, 0}, {640, 720}, {0, 0});
        pad = &Rect("Pad", anchor->gameObject(), {320, 360}, {200, 200}, {0.5f, 0.5f});
        knob = &Rect("Knob", pad->gameObject(), {0, 0}, {80, 80}, {0.5f, 0.5f});
        stick = pad->gameObject().AddComponent<MovementPad>();
        stick->AnchorDummyPosition = anchor;
        stick->PadCenter = knob;
        MovementPad::SetLocalPosition(*pad, Vector2::Zero());
        MovementPad::SetLocalPosition(*knob, Vector2::Zero());
    }

    engine::RectTransform& Rect(const std::string& name, engine::GameObject& parent, Vector2 position,
                                Vector2 size, Vector2 anchorPoint) {
        engine::GameObject& object = world.Spawn(name);
        object.transform().SetParent(&parent.transform(), false);
        auto* rect = object.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = anchorPoint;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return *rect;
    }
    // Steers as a drag that began at `start` does.
    void Steer(engine::Vector3 move, Vector2 start) {
        steering->on = true;
        steering->move = move;
        steering->start = start;
    }
    void StopSteering() { Steer(engine::Vector3::Zero(), Vector2::Zero()); }

    game::CharacterControl& player;
    engine::RectTransform* anchor = nullptr;
    engine::RectTransform* pad = nullptr;
    engine::RectTransform* knob = nullptr;
    MovementPad* stick = nullptr;
    Steering* steering = nullptr;
};

struct LeanCase {
    engine::Vector3 move;
    Vector2 knob;
};

class MovementPadLean : public MovementPadTest, public testing::WithParamInterface<LeanCase> {};

TEST_P(MovementPadLean, TheKnobLeansTheWayThePlayerMovesAtMostRangeFromTheCentre) {
    Steer(GetParam().move, {200, 150});
    Frame();
    const Vector2 at = MovementPad::LocalPosition(*knob);
    EXPECT_NEAR(at.x, GetParam().knob.x, 1e-3f);
    EXPECT_NEAR(at.y, GetParam().knob.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, MovementPadLean,
                         testing::Values(LeanCase{{2, 0, 0}, {100, 0}}, LeanCase{{0, 0, 0.5f}, {0, 50}},
                                         LeanCase{{-3, 0, -4}, {-60, -80}},
                                         LeanCase{{0.3f, 9, -0.4f}, {30, -40}}));  // height is no lean

TEST_F(MovementPadTest, ThePadSitsWhereTheMoveTouchBeganInTheAnchorsSpace) {
    anchor->anchoredPosition = {40, 20};
    Steer({0, 0, 1}, {200, 150});
    Frame();
    EXPECT_EQ(MovementPad::LocalPosition(*pad), Vector2(160, 130));
    EXPECT_EQ(pad->ScreenRect().center(), Vector2(200, 150));
    Steer({0, 0, 1}, Vector2::Zero());  // keys and the stick have no start point
    Frame();
    EXPECT_EQ(MovementPad::LocalPosition(*pad), Vector2::Zero());
}

TEST_F(MovementPadTest, WithoutSteeringBothGlideHomeOnRealTimeWithoutOvershoot) {
    Steer({1, 0, 0}, {400, 500});
    Frame();
    StopSteering();
    engine::Time::SetTimeScale(0.0f);  // a paused game still recentres the stick
    Frame(0.05f);
    Frame(0.05f);
    // 2000 units a second: 100 a frame of 0.05 s. The knob was 100 out, the pad |(400, 500)| out.
    EXPECT_EQ(MovementPad::LocalPosition(*knob), Vector2::Zero());
    EXPECT_NEAR(MovementPad::LocalPosition(*pad).Magnitude(), Vector2(400, 500).Magnitude() - 200.0f, 0.01f);
    Frame(1.0f);
    EXPECT_EQ(MovementPad::LocalPosition(*pad), Vector2::Zero());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(MovementPadTest, AMoveTargetReachedCountsAsNoSteering) {
    Steer({1, 0, 0}, {400, 500});
    Frame();
    steering->arrived = true;
    Frame(0.5f);
    EXPECT_EQ(MovementPad::LocalPosition(*knob), Vector2::Zero());
}

}  // namespace
}  // namespace test
