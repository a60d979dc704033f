/*
 * Checks how a character's look rotation, weapon scope, look target and bone positions follow from
 * drags, saved sensitivities and the inverse kinematics driver. The shared fixture puts a settings
 * object into the world and can build a small humanoid rig with known bone positions, with or
 * without the driver. Most tests run a frame to get a frame time, write the state by hand, call
 * one update method and compare with a value computed from that same frame time. The order
 * matters, since a frame run after the writing would already use up the drag.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/IControlSettings.h"
#include "game/characters/WeaponControl.h"
#include "game/core/Layers.h"
#include "game/core/Provider.h"
#include "platform/ik/IKRegistration.h"
#include "platform/ik/LookAtIK.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::HumanBodyBones;
using engine::Vector3;

using test::ExpectNear;

// The saved sensitivities, as the game manager offers them.
class ControlSettingsStub final : public engine::Behaviour, public game::IControlSettings {
public:
    game::SettingsControls controls;
    // Registering on waking lets the characters find the settings through the provider, so the
    // stub has to be in the world before a look or scope update reads them.
    void Awake() override { game::Provider<game::IControlSettings>::Set(*this); }
    const game::SettingsControls* Controls() const override { return &controls; }
};

class LookTest : public test::CharacterFixture {
protected:
    // The IK types are registered before any rig adds such a component. The two sensitivities
    // differ, so using the wrong one would show; they are the 6 and the 3 in the expected values
    // below.
    LookTest() {
        platform::RegisterIKTypes();
        settings = &world.Spawn<ControlSettingsStub>("Settings");
        settings->controls.LookSensivity = 6.0f;
        settings->controls.ScopeSensivity = 3.0f;
    }

    // A bone object under `parent` at a local position.
    engine::Transform& Bone(engine::Transform& parent, const std::string& name, Vector3 local) {
        // The world owns the object. Its parent is set first, so the position is an offset from
        // the parent bone.
        engine::GameObject& object = world.Spawn(name);
        object.transform().SetParent(&parent, false);
        object.transform().SetLocalPosition(local);
        return object.transform();
    }

    // A player with a humanoid rig of a head, a chest and a right hand with two finger bones and a weapon
    // socket (on the weapon layer) under it; with `ik` the character also has the IK driver and a look
    // solver.
    game::CharacterControl& RiggedPlayer(bool ik) {
        // With the root at x = 10 the chest stands at (10, 1.3, 0), the head at (10, 1.7, 0.1) and
        // the right hand at (10.4, 1, 0.2). The root is off the origin so that a local position
        // returned in place of a world position would fail.
        engine::GameObject& object = world.Spawn("Player");
        object.SetActive(false);
        object.transform().SetPosition({10.0f, 0.0f, 0.0f});
        engine::Transform& root = object.transform();
        engine::Transform& chest = Bone(root, "Chest", {0.0f, 1.3f, 0.0f});
        Bone(chest, "Head", {0.0f, 0.4f, 0.1f});
        engine::Transform& hand = Bone(root, "RightHand", {0.4f, 1.0f, 0.2f});
        Bone(hand, "Index", {0.1f, 0.0f, 0.0f});
        Bone(hand, "Thumb", {0.0f, 0.1f, 0.0f});
        // The socket is placed far away on purpose: if it were counted, the mean x of the hand
        // would rise from about 10.43 to 11.675.
        Bone(hand, "WeaponR", {5.0f, 5.0f, 5.0f})
            .gameObject()
            .SetLayer(static_cast<int>(game::Layers::Weapon));
        // The rig names no left hand, which a later test relies on for its missing bone.
        object.AddComponent<engine::Animator>()->SetHumanBones(
            {{"Chest", "Chest"}, {"Head", "Chest/Head"}, {"RightHand", "RightHand"}});
        // Both components are added before the character and before activation, so the character
        // can find them when it starts.
        if (ik) {
            object.AddComponent<platform::LookAtIK>();
            object.AddComponent<game::CharacterIK>();
        }
        game::CharacterControl& player = *object.AddComponent<game::CharacterControl>();
        object.SetActive(true);
        Frame();
        return player;
    }

    // The position is set after the parent and is a world position, so it does not shift with a
    // holder standing at x = 10. The weapon hangs from the holder's root, not from its hand, and
    // is assigned directly without any equipping step.
    game::WeaponControl& AddWeapon(game::CharacterControl& holder, Vector3 position) {
        engine::GameObject& object = world.Spawn("Weapon");
        object.transform().SetParent(&holder.transform(), false);
        object.transform().SetPosition(position);
        game::WeaponControl& weapon = *object.AddComponent<game::WeaponControl>();
        holder.Weapon = &weapon;
        return weapon;
    }

    ControlSettingsStub* settings = nullptr;
};

// The look drag turns the look rotation by drag x frame time x the saved look sensitivity, a little slower
// while aiming by hand, and not at all while the character may not turn its look; the drag is used up.
struct LookCase {
    std::string name;
    bool manualAim;
    bool canLook;
    float scale;  // of frame time x sensitivity
};

class LookRotationTest : public LookTest, public testing::WithParamInterface<LookCase> {};

TEST_P(LookRotationTest, TheLookDragTurnsTheLookRotationByTheSensitivity) {
    const LookCase& c = GetParam();
    game::CharacterControl& player = MakeCharacter("Player", 0, false);
    // Gives the clock a frame time above zero, without which each expected turn would be zero and
    // prove nothing. The drag is written afterwards so that this frame cannot consume it.
    Frame();
    player.Fields.lookRotation = {1.0f, 2.0f, 0.0f};
    player.Fields.lookDelta = {30.0f, -60.0f, 0.0f};
    player.Flags.ManualAim = c.manualAim;
    player.Flags.CanLookRotate = c.canLook;
    player.UpdateScope();
    // With a frame of 0.02 s and a scale of 1 the factor is 0.12, so the drag (30, -60) takes
    // (3.6, -7.2) away and the rotation goes from (1, 2) to (-2.6, 9.2).
    const float acceleration = engine::Time::UnscaledDeltaTime() * 6.0f * c.scale;
    ASSERT_GT(engine::Time::UnscaledDeltaTime(), 0.0f);
    EXPECT_NEAR(player.Fields.lookAcceleration, acceleration, 1e-6f);
    const Vector3 turned = c.canLook ? Vector3(30.0f, -60.0f, 0.0f) * acceleration : Vector3::Zero();
    ExpectNear(player.Fields.lookRotation, Vector3(1.0f, 2.0f, 0.0f) - turned);
    ExpectNear(player.Fields.lookDelta, Vector3::Zero());
}

// The locked row keeps the full scale because the acceleration is still computed while turning is
// forbidden; only the rotation stays, and the drag is cleared all the same.
INSTANTIATE_TEST_SUITE_P(Table, LookRotationTest,
                         testing::Values(LookCase{"Free", false, true, 1.0f},
                                         LookCase{"ManualAim", true, true, 0.85f},
                                         LookCase{"LookLocked", false, false, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LookTest, OnlyThePlayersLookInputIsRead) {
    game::CharacterControl& opponent = MakeCharacter("Opponent", 0, true);
    game::CharacterControl& ally = MakeCharacter("Ally", 1, false);
    // Each of the two differs from the player in one of the last two arguments. Their drag must
    // also stay unconsumed, which shows that the update leaves them before it touches the look.
    for (game::CharacterControl* character : {&opponent, &ally}) {
        character->Fields.lookDelta = {30.0f, -60.0f, 0.0f};
        character->UpdateScope();
        ExpectNear(character->Fields.lookRotation, Vector3::Zero());
        ExpectNear(character->Fields.lookDelta, Vector3(30.0f, -60.0f, 0.0f));
    }
}

TEST_F(LookTest, APlayersFrameTurnsTheLookRotationByTheLastLookDrag) {
    game::CharacterControl& player = MakeCharacter("Player", 0, false);
    Frame();
    // The drag is subtracted, so a negative y raises the yaw.
    player.Fields.lookDelta = {0.0f, -60.0f, 0.0f};  // a drag to the right
    Frame();
    EXPECT_GT(player.Fields.lookRotation.y, 0.0f);
    ExpectNear(player.Fields.lookDelta, Vector3::Zero());
}

TEST_F(LookTest, AWeaponWithoutAnActiveScopeIsStraightened) {
    game::CharacterControl& player = MakeCharacter("Player", 0, false);
    game::WeaponControl& weapon = AddWeapon(player, {});
    // The weapon has a scope but it is not switched on, so one update clears the whole rotation,
    // whatever it was.
    weapon.HasScope = true;
    weapon.ScopeRotation = {3.0f, 4.0f, 5.0f};
    player.UpdateScope();
    ExpectNear(weapon.ScopeRotation, Vector3::Zero());
}

// An active scope turns by its drag x unscaled frame time x the saved scope sensitivity, never past the
// weapon's vertical limit either way; the look rotation is held at zero meanwhile.
struct ScopeCase {
    std::string name;
    Vector3 start;
    Vector3 drag;
    // NaN marks the rows where no limit applies and the test works the value out from the frame
    // time.
    float expectedY;  // NaN: start.y + drag.x x dt x 3
};

class ScopeTurnTest : public LookTest, public testing::WithParamInterface<ScopeCase> {};

TEST_P(ScopeTurnTest, AnActiveScopeTurnsByItsDragWithinTheVerticalLimit) {
    const ScopeCase& c = GetParam();
    game::CharacterControl& player = MakeCharacter("Player", 0, false);
    game::WeaponControl& weapon = AddWeapon(player, {});
    weapon.HasScope = weapon.IsScopeActive = true;
    weapon.AimYMaxAngle = 15.0f;
    // The frame comes before the start values, otherwise it would apply the drag once before the
    // measured call.
    Frame();
    weapon.ScopeRotation = c.start;
    weapon.ScopeDelta = c.drag;
    // The look is given values other than zero so that the checks below can see it being cleared
    // while the scope is active.
    player.Fields.lookRotation = {5.0f, 5.0f, 0.0f};
    player.Fields.lookDelta = {1.0f, 1.0f, 0.0f};
    const float scopeTime = player.Timings.scopeTime;
    player.UpdateScope();
    const float dt = engine::Time::UnscaledDeltaTime();
    // The scope's y is turned by the x of the drag. In the first row a frame of 0.02 s gives 1 +
    // 20 x 0.02 x 3 = 2.2, while the drag's y of 7 has no effect.
    const float expectedY = std::isnan(c.expectedY) ? c.start.y + c.drag.x * dt * 3.0f : c.expectedY;
    EXPECT_FLOAT_EQ(weapon.ScopeRotation.x, 0.0f);
    EXPECT_NEAR(weapon.ScopeRotation.y, expectedY, 1e-4f);
    EXPECT_NEAR(weapon.ScopeRotation.z, c.start.z + c.drag.z * dt * 3.0f, 1e-4f);
    // The raw drag is kept as the last one before the pending drag is cleared, so one use does not
    // lose it.
    ExpectNear(weapon.LastScopeDelta, c.drag);
    ExpectNear(weapon.ScopeDelta, Vector3::Zero());
    ExpectNear(player.Fields.lookRotation, Vector3::Zero());
    ExpectNear(player.Fields.lookDelta, Vector3::Zero());
    // The time spent in the scope grows by the scaled frame time, although the turn itself uses
    // the unscaled one.
    EXPECT_NEAR(player.Timings.scopeTime, scopeTime + engine::Time::DeltaTime(), 1e-6f);
}

// The two huge drags would carry y far beyond the limit of 15 in a single frame, so they must end
// exactly on it, once on each side.
INSTANTIATE_TEST_SUITE_P(
    Table, ScopeTurnTest,
    testing::Values(ScopeCase{"SmallDrag", {2.0f, 1.0f, 0.5f}, {20.0f, 7.0f, 0.0f}, NAN},
                    ScopeCase{"Roll", {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 12.0f}, NAN},
                    ScopeCase{"PastTheTop", {0.0f, 14.0f, 0.0f}, {100000.0f, 0.0f, 0.0f}, 15.0f},
                    ScopeCase{"PastTheBottom", {0.0f, -14.0f, 0.0f}, {-100000.0f, 0.0f, 0.0f}, -15.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(LookTest, AScopeDragHoldsTheScopeMovingForASecond) {
    game::CharacterControl& player = MakeCharacter("Player", 0, false);
    game::WeaponControl& weapon = AddWeapon(player, {});
    const float now = Frame();
    // This overload only stores the drag and the time stamp; turning the scope is left to the
    // update without arguments.
    player.UpdateScope(4.0f, -2.0f);
    EXPECT_FLOAT_EQ(player.Timings.scopeMoveTime, now + 1.0f);
    ExpectNear(weapon.ScopeDelta, Vector3(4.0f, -2.0f, 0.0f));
}

TEST_F(LookTest, ResetLookStartsTheLookAndAimStraightAhead) {
    game::CharacterControl& player = RiggedPlayer(true);
    game::CharacterIK& ik = *player.CharacterIK;
    // Everything the reset should restore is first moved away from its resting value, so a field
    // that was skipped would be noticed.
    ik.ikActive = false;
    ik.lookTarget = {1.0f, 2.0f, 3.0f};
    ik.SetLookWeight(0.25f);
    player.Fields.lookRotation = {10.0f, 20.0f, 0.0f};
    player.AimTargetRelative = {0.0f, 0.0f, 30.0f};
    player.ResetLook();
    EXPECT_TRUE(ik.ikActive);
    ExpectNear(ik.lookTarget, Vector3::Zero());
    EXPECT_FLOAT_EQ(ik.LookWeight(), 1.0f);
    // The solved positions are filled from the current bones, so the head and spine are right even
    // before the solver has run again.
    ExpectNear(ik.AfterIKPositions.Head, {10.0f, 1.7f, 0.1f});
    ExpectNear(ik.AfterIKPositions.Spine, {10.0f, 1.3f, 0.0f});
    ExpectNear(player.Fields.lookRotation, Vector3::Zero());
    ExpectNear(player.AimTargetRelative, Vector3::Zero());
}

TEST_F(LookTest, ResetLookWithoutTheIKDriverStillStraightensTheLookAndAim) {
    game::CharacterControl& player = RiggedPlayer(false);
    EXPECT_FALSE(player.StaticFlags.HasCharacteIK);
    player.Fields.lookRotation = {10.0f, 20.0f, 0.0f};
    player.AimTargetRelative = {0.0f, 0.0f, 30.0f};
    player.ResetLook();
    ExpectNear(player.Fields.lookRotation, Vector3::Zero());
    ExpectNear(player.AimTargetRelative, Vector3::Zero());
}

TEST_F(LookTest, RevivalResetsTheLook) {
    game::CharacterControl& player = RiggedPlayer(true);
    player.Fields.lookRotation = {10.0f, 20.0f, 0.0f};
    player.CharacterIK->ikActive = false;
    // Initializing a character that has already been playing stands for its revival, and it has to
    // run the same reset.
    player.Initialize();
    ExpectNear(player.Fields.lookRotation, Vector3::Zero());
    EXPECT_TRUE(player.CharacterIK->ikActive);
}

TEST_F(LookTest, HeadAndSpineAnswerTheBonesUntilTheFirstSolveThenTheSolvedPositions) {
    game::CharacterControl& player = RiggedPlayer(true);
    ASSERT_TRUE(player.StaticFlags.HasCharacteIK);
    ExpectNear(player.HeadPosition(), {10.0f, 1.7f, 0.1f});
    ExpectNear(player.SpinePosition(), {10.0f, 1.3f, 0.0f});
    // Filling in the positions by hand takes the place of a solve. The head comes first and the
    // spine second, and both now win over the bones, which have not moved.
    player.CharacterIK->AfterIKPositions = {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
    ExpectNear(player.HeadPosition(), {1.0f, 2.0f, 3.0f});
    ExpectNear(player.SpinePosition(), {4.0f, 5.0f, 6.0f});
}

TEST_F(LookTest, TheHandCentreIsTheMeanOfTheHandAndItsBonesLeavingTheWeaponSocketOut) {
    game::CharacterControl& player = RiggedPlayer(false);
    // Hand (10.4, 1, 0.2), index (10.5, 1, 0.2), thumb (10.4, 1.1, 0.2); the socket is on the weapon layer.
    const Vector3 centre{10.0f + 1.3f / 3.0f, 3.1f / 3.0f, 0.2f};
    // The mean is taken over three points: x is (10.4 + 10.5 + 10.4) / 3 and y is (1 + 1 + 1.1) /
    // 3.
    ExpectNear(player.GetHumanoidHandBoneCenter(HumanBodyBones::RightHand, nullptr), centre);

    game::WeaponControl& weapon = AddWeapon(player, {0.0f, 0.0f, 0.0f});
    // A quarter turn about y makes the weapon's forward axis point along world +x. The grip, 0.3 m
    // ahead in local space, therefore moves the centre along x and not along z.
    weapon.transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // A weapon without a grip adds nothing.
    ExpectNear(player.GetHumanoidHandBoneCenter(HumanBodyBones::RightHand, &weapon), centre);
    engine::GameObject& grip = world.Spawn("Grip");
    grip.transform().SetParent(&weapon.transform(), false);
    grip.transform().SetLocalPosition({0.0f, 0.0f, 0.3f});
    weapon.Grip = &grip.transform();
    ExpectNear(player.GetHumanoidHandBoneCenter(HumanBodyBones::RightHand, &weapon),
               centre + Vector3(0.3f, 0.0f, 0.0f));
}

TEST_F(LookTest, AHandBoneGoneSinceTheFirstQueryIsLeftOut) {
    game::CharacterControl& player = RiggedPlayer(false);
    // The result is dropped; the call is there so that bones remembered from a first query would
    // be in place before one of them is destroyed.
    player.GetHumanoidHandBoneCenter(HumanBodyBones::RightHand, nullptr);
    engine::Transform* hand = player.Animator()->GetBoneTransform(HumanBodyBones::RightHand);
    engine::Object::DestroyImmediate(&hand->Find("Thumb")->gameObject());
    // Only the hand and the index remain, so x is (10.4 + 10.5) / 2 = 10.45. The divisor has to
    // shrink with the bones, not stay at three.
    ExpectNear(player.GetHumanoidHandBoneCenter(HumanBodyBones::RightHand, nullptr), {10.45f, 1.0f, 0.2f});
}

TEST_F(LookTest, ABoneTheRigLacksGivesTheWeaponsPosition) {
    game::CharacterControl& player = RiggedPlayer(false);
    game::WeaponControl& weapon = AddWeapon(player, {3.0f, 4.0f, 5.0f});
    // With no bone to start from there is no mean to take, and the weapon's world position is the
    // answer.
    ExpectNear(player.GetHumanoidHandBoneCenter(HumanBodyBones::LeftHand, &weapon), {3.0f, 4.0f, 5.0f});
}

TEST_F(LookTest, TheSpineIsRaisedByTheKindsSpineOffsetBeforeAndAfterTheFirstSolve) {
    game::CharacterControl& player = RiggedPlayer(true);
    auto kind = std::make_shared<game::CharacterTemplate>();
    kind->SpineTransformUpOffset = 0.25f;
    player.CharacterTemplate = kind;
    // Empty solved positions make the character answer from its bones again, so the offset is
    // first seen on the chest: 1.3 + 0.25 = 1.55. Afterwards it is added to the solved spine: 5 +
    // 0.25 = 5.25.
    player.CharacterIK->AfterIKPositions = {};
    ExpectNear(player.SpinePosition(), {10.0f, 1.55f, 0.0f});
    player.CharacterIK->AfterIKPositions = {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
    ExpectNear(player.SpinePosition(), {4.0f, 5.25f, 6.0f});
    ExpectNear(player.HeadPosition(), {1.0f, 2.0f, 3.0f});  // the head is not raised
}

// The look weight moves toward 1 while the weapon looks along the aim (its look IK on), else toward 0, by
// the configuration's transition speed (50 per second) times 1, or times 100 while knocked down.
struct WeightCase {
    std::string name;
    bool weapon, lookIK, knockedDown;
    float start;
    // The signed rate already holds the multiplier: -5000 is the speed of 50 times the 100 of a
    // knockdown.
    float perSecond;  // signed change, before clamping to [0, 1]
};

class LookWeightTest : public LookTest, public testing::WithParamInterface<WeightCase> {};

TEST_P(LookWeightTest, TheLookWeightBlendsAtItsRate) {
    const WeightCase& c = GetParam();
    game::CharacterControl& player = RiggedPlayer(true);
    if (c.weapon) {
        game::WeaponControl& weapon = AddWeapon(player, {10.0f, 1.0f, 0.3f});
        weapon.NoAimLookIK = true;  // the head looks along the aim
        weapon.AimIK = true;        // and the arm aims, so the look follows the aim even without look IK
        weapon.Aiming = true;
        weapon.LookIK = c.lookIK;
    } else {
        player.Weapon = nullptr;
    }
    // A stamp in the future means that the character is still down, and this outweighs the
    // weapon's look settings.
    if (c.knockedDown) player.Timings.koTime = engine::Time::time() + 1.0f;
    game::CharacterIK& ik = *player.CharacterIK;
    ik.SetLookWeight(c.start);
    player.UpdateLookTarget();
    // At 60 frames a second a rate of 50 moves the weight by about 0.83 a frame, so 0.9 falls to
    // about 0.07. A knockdown takes it to 0 within that frame, and the clamp keeps it from going
    // below.
    const float expected = std::clamp(c.start + c.perSecond * engine::Time::DeltaTime(), 0.0f, 1.0f);
    EXPECT_NEAR(ik.LookWeight(), expected, 1e-5f);
    // The look solver is switched off once the weight reaches zero, not merely given no influence.
    EXPECT_EQ(ik.lookIkActive, expected > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, LookWeightTest,
                         testing::Values(WeightCase{"LookingAlongTheAim", true, true, false, 0.0f, 50.0f},
                                         WeightCase{"WeaponWithoutLookIK", true, false, false, 0.9f, -50.0f},
                                         WeightCase{"NoWeapon", false, false, false, 0.9f, -50.0f},
                                         WeightCase{"KnockedDown", true, true, true, 0.9f, -5000.0f}),
                         [](const auto& info) { return info.param.name; });

// The look point (first straight ahead of the head, (10, 1.7, 1.1)) moves toward where it should be at 50
// m/s; when it lies more than 60 m off, it is first slerped about the world origin, by (distance - 60) / 6,
// so 66 m or more off it is there at once.
struct JumpCase {
    std::string name;
    float distance;  // m the look point lies off along x
};

class LookJumpTest : public LookTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(LookJumpTest, AFarLookPointIsSlerpedBeforeItMoves) {
    const JumpCase& c = GetParam();
    game::CharacterControl& player = RiggedPlayer(true);
    game::WeaponControl& weapon = AddWeapon(player, {10.0f, 1.0f, 0.3f});
    weapon.NoAimLookIK = true;
    const Vector3 ahead{10.0f, 1.7f, 1.1f};
    // Confirms where the head is before the rest of the test builds on that point.
    ExpectNear(player.HeadPosition() + Vector3(0.0f, 0.0f, 1.0f), ahead);
    game::CharacterIK& ik = *player.CharacterIK;
    const Vector3 start = ahead + Vector3(c.distance, 0.0f, 0.0f);
    ik.lookTarget = start;
    player.UpdateLookTarget();
    // 30 m gives 0 and skips the slerp, 63 m gives 0.5, 66 m gives 1 and 90 m gives 5, which the
    // slerp has to treat as 1.
    const float q = std::max(0.0f, (c.distance - 60.0f) / 6.0f);
    Vector3 goal = ahead, from = start;
    if (q > 0.0f) {
        // The same share is applied twice, first to the goal and then to the start on its way to
        // that goal. At 63 m the goal lies halfway and the start moves half of that, a quarter of
        // the whole way.
        goal = Vector3::Slerp(start, ahead, q);
        from = Vector3::Slerp(start, goal, q);
    }
    // The steady move comes last and goes toward the slerped goal, not the point straight ahead,
    // so at 63 m the look point may still be far from its final place after this call.
    ExpectNear(ik.lookTarget, Vector3::MoveTowards(from, goal, 50.0f * engine::Time::DeltaTime()), 1e-3f);
    if (q >= 1.0f) ExpectNear(ik.lookTarget, ahead, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, LookJumpTest,
                         testing::Values(JumpCase{"Near", 30.0f}, JumpCase{"HalfASlerp", 63.0f},
                                         JumpCase{"AtOnce", 66.0f}, JumpCase{"Farther", 90.0f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
