/*
 * Exercises the two sources of a temporary camera configuration, a probe for a roof above the
 * player and trigger volumes touched by body parts. Both write the rig's ConfigOverride, so the
 * tests call the probe or the trigger callbacks by hand and then look at that one field. The probe
 * tests also move the game clock, because its checks and the release of an override are timed. The
 * trigger test runs the same enter, stay and exit sequence for several body parts and owners.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterHitBox.h"
#include "game/core/Layers.h"
#include "game/world/camera/CameraTrigger.h"
#include "game/world/camera/ThirdPersonCameraBump.h"
#include "tests/game/world/camera/CameraFixture.h"

namespace test {
namespace {

using engine::Vector3;

// The camera's roof probe over a player whose head is 1.7 m up; the follow configuration gives way to a
// close one pitched 30 degrees.
class CameraBumpTest : public CameraFixture {
protected:
    // The override entry is keyed by the very configuration object the rig starts with. Entry,
    // link and head height are all set before the step, so they are in place when the probe
    // starts.
    CameraBumpTest() {
        generatedLevel = &world.Spawn<CameraLevelStub>("GeneratedLevel");
        close = MakeConfig("Close");
        close->Rotation = {30.0f, 0.0f, 0.0f};
        bump = &world.Spawn<game::ThirdPersonCameraBump>("Bump");
        bump->ConfigOverrides = {{follow, close}};
        rig->ThirdPersonCameraBump = bump;
        player->HeadOffset = {0.0f, 1.7f, 0.0f};
        world.Step();
    }

    // A 4 x 0.2 x 4 m slab of the props layer whose top is at `top` metres, centred above x.
    void AddSlab(const std::string& name, float top, float x = 0.0f) {
        engine::GameObject& slab = world.Spawn(name);
        slab.SetLayer(static_cast<int>(game::Layers::Props));
        // The slab is 0.2 m thick, so its centre lies 0.1 m below the wanted top: a top of 3.0
        // puts the centre at 2.9 and the underside at 2.8.
        slab.transform().SetPosition({x, top - 0.1f, 0.0f});
        slab.AddComponent<engine::BoxCollider>()->SetSize({4.0f, 0.2f, 4.0f});
        world.Step();
    }

    // Advances the game clock by `seconds`, then probes at once.
    void ProbeAfter(float seconds) {
        // Advance steps the world without the camera's late step, so the forced call below is the
        // one probe the test makes at the new time.
        Advance(seconds);
        bump->CameraBump(true);
    }

    CameraLevelStub* generatedLevel = nullptr;
    std::shared_ptr<game::CameraConfig> close;
    game::ThirdPersonCameraBump* bump = nullptr;
};

// The underside at 2.8 m is above the head at 1.7 m. The look pitch goes from 10 to 0 because the
// two configurations are pitched differently, 0 against 30 degrees, while the yaw of 40 has to
// survive the swap.
TEST_F(CameraBumpTest, ARoofOverTheHeadSwapsToTheCloseConfigurationAndLevelsTheLook) {
    AddSlab("Roof", 3.0f);
    player->Fields.lookRotation = {10.0f, 40.0f, 0.0f};

    bump->CameraBump(true);

    EXPECT_EQ(rig->ConfigOverride, close);
    EXPECT_EQ(rig->CurrentConfig(), close);
    EXPECT_FLOAT_EQ(player->Fields.lookRotation.x, 0.0f) << "the close configuration has another pitch";
    EXPECT_FLOAT_EQ(player->Fields.lookRotation.y, 40.0f);
}

// The top at 0.9 m is under the head at 1.7 m, so the slab overlaps the player's column without
// being a roof.
TEST_F(CameraBumpTest, APropBelowTheHeadDoesNotSwap) {
    AddSlab("Table", 0.9f);

    bump->CameraBump(true);

    EXPECT_EQ(rig->ConfigOverride, nullptr);
}

TEST_F(CameraBumpTest, AConfigurationWithoutAnEntryIsNeverSwapped) {
    AddSlab("Roof", 3.0f);
    rig->Config = MakeConfig("Unlisted");

    bump->CameraBump(true);

    EXPECT_EQ(rig->ConfigOverride, nullptr);
}

// The slab reaches from -2 to 2 on x, so at x = 10 the player is clear of it. Counted from the
// first probe without a roof, the override is still held after 0.8 s and gone after 1.1 s, which
// brackets the delay without depending on its exact end.
TEST_F(CameraBumpTest, LeavingTheRoofKeepsTheCloseConfigurationForTheReleaseDelay) {
    AddSlab("Roof", 3.0f);
    bump->CameraBump(true);
    player->transform().SetPosition({10.0f, 0.0f, 0.0f});

    ProbeAfter(0.1f);  // the first probe without a roof sets the release time
    EXPECT_EQ(rig->ConfigOverride, close);
    ProbeAfter(0.8f);
    EXPECT_EQ(rig->ConfigOverride, close);
    ProbeAfter(0.3f);
    EXPECT_EQ(rig->ConfigOverride, nullptr);
}

// Adding the slab steps the world by a single frame, well short of the half second, so the second
// unforced call still falls inside the waiting time.
TEST_F(CameraBumpTest, UnforcedProbesWaitForTheCheckRateAndAForcedOneRunsAtOnce) {
    bump->CameraBump(false);  // nothing above: the next check is half a second away
    AddSlab("Roof", 3.0f);

    bump->CameraBump(false);
    EXPECT_EQ(rig->ConfigOverride, nullptr);
    bump->CameraBump(true);
    EXPECT_EQ(rig->ConfigOverride, close);
}

// The swap in the middle is asserted fatally because the menu check would prove nothing without an
// override to clear. That check uses an unforced call straight after a probe, so the clearing
// cannot depend on the check rate.
TEST_F(CameraBumpTest, TheMenuClearsTheOverrideAndALevelWithoutAreaProbesNothing) {
    AddSlab("Roof", 3.0f);
    generatedLevel->area = false;
    bump->CameraBump(true);
    EXPECT_EQ(rig->ConfigOverride, nullptr);

    generatedLevel->area = true;
    bump->CameraBump(true);
    ASSERT_EQ(rig->ConfigOverride, close);
    level->SetGameStatus(game::GameStatus::Menu);
    bump->CameraBump(false);
    EXPECT_EQ(rig->ConfigOverride, nullptr);
}

TEST_F(CameraBumpTest, RepeatedInitialsKeepTheFirstEntryAndAreReported) {
    bump->ConfigOverrides.push_back({follow, MakeConfig("Second")});
    // Start is run again by hand, since the entries changed after the fixture had already stepped
    // the world.
    bump->Start();
    AddSlab("Roof", 3.0f);

    bump->CameraBump(true);

    EXPECT_EQ(rig->ConfigOverride, close);
    EXPECT_THAT(world.log().Errors(), testing::Contains(testing::HasSubstr("repeats the Initial 'Follow'")));
}

// A camera trigger volume and the body part that touches it.
struct TriggerCase {
    const char* name;
    game::HitPart part;
    bool ai;
    // The expected outcome, used for entering, staying and leaving alike.
    bool overrides;
};

class CameraTriggerTest : public CameraFixture, public testing::WithParamInterface<TriggerCase> {
protected:
    CameraTriggerTest() {
        inside = MakeConfig("Inside");
        trigger = &world.Spawn<game::CameraTrigger>("Volume");
        trigger->CameraConfig = inside;
    }

    // The collider and its hit box share one object, which is how a trigger gets from the collider
    // it receives to the body part. The object is not parented to the owner; the hit box's
    // Character is the link between them.
    engine::Collider& BodyPart(game::CharacterControl& owner, game::HitPart part) {
        engine::GameObject& object = world.Spawn("Part");
        engine::SphereCollider* collider = object.AddComponent<engine::SphereCollider>();
        game::CharacterHitBox* box = object.AddComponent<game::CharacterHitBox>();
        box->Character = &owner;
        box->HitPart = part;
        return *collider;
    }

    std::shared_ptr<game::CameraConfig> inside;
    game::CameraTrigger* trigger = nullptr;
};

TEST_P(CameraTriggerTest, OnlyThePlayersTorsoEntersAndLeavesTheVolume) {
    const TriggerCase& c = GetParam();
    // The walker is created just for the AI case; the other cases use the fixture's player.
    game::CharacterControl& owner = c.ai ? MakeCharacter("Walker", 1, true) : *player;
    engine::Collider& part = BodyPart(owner, c.part);

    trigger->OnTriggerEnter(part);
    // Comparing two booleans lets one line demand the override in the torso case and its absence
    // in the others.
    EXPECT_EQ(rig->ConfigOverride == inside, c.overrides);
    rig->ConfigOverride = nullptr;  // the roof probe cleared it; the next stay sets it again
    trigger->OnTriggerStay(part);
    EXPECT_EQ(rig->ConfigOverride == inside, c.overrides);

    // An exit that counts must clear the volume's own configuration. In the remaining cases a
    // different override is in place, and it must still be there afterwards.
    rig->ConfigOverride = c.overrides ? inside : MakeConfig("Other");
    trigger->OnTriggerExit(part);
    EXPECT_EQ(rig->ConfigOverride == nullptr, c.overrides);
}

// The last argument names the cases after the table, so these names must stay unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Camera, CameraTriggerTest,
                         testing::Values(TriggerCase{"PlayerTorso", game::HitPart::Torso, false, true},
                                         TriggerCase{"PlayerHead", game::HitPart::Head, false, false},
                                         TriggerCase{"OpponentTorso", game::HitPart::Torso, true, false}),
                         [](const testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace test
