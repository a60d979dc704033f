/*
 * Tests how a character's IK aims its weapon, places its hands and plays hit reactions. Most tests
 * build a small humanoid rig with its solvers, set flags on the character, the weapon or the IK
 * driver, and call one update step directly. The results are read from the solvers' weights, the
 * recorded bone positions, the aim point and the fire counter. A direct call uses the length of
 * the last frame, so expected rates are multiplied by that time. Opponents count as off screen
 * here, so a test that needs their solvers to run has to make them reload or aim.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/HitReactionSetup.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/Pickable.h"
#include "game/characters/TeamStatus.h"
#include "game/characters/WeaponControl.h"
#include "game/core/Provider.h"
#include "game/core/TransformState.h"
#include "platform/ik/AimIK.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/HitReaction.h"
#include "platform/ik/IKRegistration.h"
#include "platform/ik/LimbIK.h"
#include "platform/ik/LookAtIK.h"
#include "tests/game/characters/WeaponFixture.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::Vector3;
using testing::HasSubstr;

using test::ExpectNear;

// A started opponent at the origin facing +z with a carbine (range 1..30 m), and, when asked, a humanoid
// rig, the IK driver and its solvers.
class IKTest : public test::WeaponFixture {
protected:
    // The IK types are registered before a rig adds its solver components.
    IKTest() { platform::RegisterIKTypes(); }

    engine::Transform& Bone(engine::Transform& parent, const std::string& name, Vector3 local) {
        engine::GameObject& object = world.Spawn(name);
        // Parented first without keeping the world position, so that `local` is then the offset
        // from the parent bone.
        object.transform().SetParent(&parent, false);
        object.transform().SetLocalPosition(local);
        return object.transform();
    }

    // The rig's spine chain up to the right hand; `upperChest` adds the bone many rigs lack.
    game::CharacterControl& Rigged(bool upperChest, bool hand = true, bool biped = false) {
        engine::GameObject& object = world.Spawn("Rigged");
        // Inactive until the bones, solvers and weapon are attached, so the components start on a
        // complete rig; the frame after activation lets them do so.
        object.SetActive(false);
        AddAnimator(object);
        engine::Transform& spine = Bone(object.transform(), "Spine", {0.0f, 1.0f, 0.0f});
        engine::Transform& chest = Bone(spine, "Chest", {0.0f, 0.2f, 0.0f});
        // Neck and shoulder hang from the highest torso bone, which is the chest when the upper
        // chest is left out.
        engine::Transform& top = upperChest ? Bone(chest, "UpperChest", {0.0f, 0.1f, 0.0f}) : chest;
        Bone(top, "Neck", {0.0f, 0.2f, 0.0f});
        engine::Transform& shoulder = Bone(top, "RightShoulder", {0.1f, 0.1f, 0.0f});
        engine::Transform& arm = Bone(shoulder, "RightUpperArm", {0.1f, 0.0f, 0.0f});
        engine::Transform& fore = Bone(arm, "RightLowerArm", {0.3f, 0.0f, 0.0f});
        // Without the hand, both the object and its entry in the bone map are left out, so the
        // animator cannot find it.
        if (hand) Bone(fore, "RightHand", {0.3f, 0.0f, 0.0f});
        std::map<std::string, std::string> bones{
            {"Spine", "Spine"},
            {"Chest", "Spine/Chest"},
            {"RightShoulder", "RightShoulder"},
            {"RightUpperArm", "RightShoulder/RightUpperArm"},
            {"RightLowerArm", "RightShoulder/RightUpperArm/RightLowerArm"}};
        const std::string topPath = upperChest ? "Spine/Chest/UpperChest" : "Spine/Chest";
        // The arm paths above start at the shoulder and get the torso's path in front here:
        // "RightShoulder" becomes "Spine/Chest/RightShoulder" on a rig without an upper chest. The
        // hand is added after the loop with its full path, because its name also starts with
        // "Right" and it would get the prefix twice.
        for (auto& [name, path] : bones)
            if (name.starts_with("Right")) path = topPath + "/" + path;
        if (upperChest) bones["UpperChest"] = topPath;
        if (hand) bones["RightHand"] = topPath + "/RightShoulder/RightUpperArm/RightLowerArm/RightHand";
        bones["Neck"] = topPath + "/Neck";
        object.GetComponent<engine::Animator>()->SetHumanBones(bones);
        object.AddComponent<platform::AimIK>();
        object.AddComponent<platform::LimbIK>();
        object.AddComponent<platform::LookAtIK>();
        // The full-body solver is optional; the tests of the reaching hand ask for it.
        if (biped) object.AddComponent<platform::BipedIK>();
        object.AddComponent<game::CharacterIK>();
        game::CharacterControl& character = *object.AddComponent<game::CharacterControl>();
        character.StaticFields.Team = 1;
        character.Flags.IsAI = true;
        AddWeapon(object, carbine);
        object.SetActive(true);
        Frame();
        return character;
    }

    // Reads the weights in the order of the solver's chain, so a test checks their number and
    // order at once. The character needs an IK driver with an aim solver, as Rigged provides.
    std::vector<float> AimWeights(const game::CharacterControl& character) {
        const platform::AimIK& aim = *character.CharacterIK->aimIK;
        std::vector<float> weights;
        for (int i = 0; i < aim.boneCount(); ++i)
            weights.push_back(aim.boneWeight(i));
        return weights;
    }
};

TEST_F(IKTest, AFullAimChainGetsItsSpineAndArmWeightsWithoutAWarning) {
    game::CharacterControl& character = Rigged(true);
    character.SetupWeaponIK(*character.Weapons.front());
    // Spine, chest and upper chest share a small part of the turn, 0.1 + 0.05 + 0.05, while
    // shoulder, upper arm and hand get 0.5 apiece. The lower arm is not in the chain.
    EXPECT_THAT(AimWeights(character), testing::ElementsAre(0.1f, 0.05f, 0.05f, 0.5f, 0.5f, 0.5f));
    EXPECT_THAT(world.log().Warnings(), testing::Not(testing::Contains(HasSubstr("Missing bones"))));
}

TEST_F(IKTest, AMissingMiddleBoneIsSkippedAndTheOthersKeepTheirWeights) {
    game::CharacterControl& character = Rigged(false);
    character.SetupWeaponIK(*character.Weapons.front());
    // Spine, chest, shoulder, upper arm, hand: the upper chest's weight is dropped with it.
    EXPECT_THAT(AimWeights(character), testing::ElementsAre(0.1f, 0.05f, 0.5f, 0.5f, 0.5f));
}

TEST_F(IKTest, ARigWithoutTheHandWarnsOncePerSwitch) {
    game::CharacterControl& character = Rigged(true, false);
    character.SetupWeaponIK(*character.Weapons.front());
    // Five bones remain once the hand is gone, and the five weights are the same as on a rig
    // without an upper chest.
    EXPECT_THAT(AimWeights(character), testing::ElementsAre(0.1f, 0.05f, 0.5f, 0.5f, 0.5f));
    EXPECT_THAT(world.log().Warnings(), testing::Contains(HasSubstr("Missing bones on Rigged: expected 6")));
}

TEST_F(IKTest, NoSolverRunsWhileTheMasterSwitchIsOff) {
    game::CharacterControl& character = Rigged(true);
    game::CharacterIK& ik = *character.CharacterIK;
    // Cleared, so a position other than zero below must have been recorded by the direct calls.
    ik.AfterIKPositions = {};
    ik.ikActive = false;
    ik.UpdateIK();
    ExpectNear(ik.AfterIKPositions.Head, Vector3::Zero(), 1e-3f);
    ik.ikActive = true;
    character.Flags.IsReloading = true;  // solved even off screen
    ik.UpdateIK();
    // The spine bone sits 1 m above the origin, so a recorded position cannot be zero by chance.
    EXPECT_FALSE(ik.AfterIKPositions.Spine == Vector3::Zero());
}

TEST_F(IKTest, AnOffScreenOpponentKeepsItsPoseUnlessItsWeaponAims) {
    game::CharacterControl& character = Rigged(true);
    game::CharacterIK& ik = *character.CharacterIK;
    // The weapon is in hand but not aiming, and the opponent is not reloading, so nothing asks for
    // its pose to be solved off screen.
    character.Weapon = character.Weapons.front();
    ik.ikActive = true;
    ik.AfterIKPositions = {};
    ik.UpdateIK();
    ExpectNear(ik.AfterIKPositions.Spine, Vector3::Zero());
    // Aiming is the one thing that changes between the two updates, so it alone explains why the
    // second records the spine.
    character.Weapon->Aiming = true;
    ik.UpdateIK();
    EXPECT_FALSE(ik.AfterIKPositions.Spine == Vector3::Zero());
}

// An aiming weapon's barrel, pointing along the facing, is measured against an aim point 45 degrees off
// only while the arm's aim solver holds it there; a barrel no solver turns is measured against the facing.
TEST_F(IKTest, AnAimingBarrelIsHeldToTheAimPointOnlyWhileTheArmAimsIt) {
    game::CharacterControl& character = Rigged(true);
    game::WeaponControl& weapon = *character.Weapons.front();
    engine::GameObject& barrel = world.Spawn("Barrel");
    barrel.transform().SetParent(&weapon.transform(), false);
    weapon.Barrel = &barrel.transform();
    weapon.Aiming = true;
    character.Weapon = &weapon;
    engine::GameObject& aimPoint = world.Spawn("AimTarget");
    // Seen from the barrel at (0, 1, 0), this point lies 10 m ahead and 10 m to the side: 45
    // degrees off the barrel's +z.
    aimPoint.transform().SetPosition({10.0f, 1.0f, 10.0f});
    character.AimTargetTransform = &aimPoint.transform();
    character.Fields.BarrelPosition = {0.0f, 1.0f, 0.0f};
    character.Fields.BarrelForward = {0.0f, 0.0f, 1.0f};
    // Puts the last weapon switch well in the past, so that a recent switch cannot be what holds a
    // shot.
    character.Timings.weaponSwitchTime = -10.0f;
    game::CharacterIK& ik = *character.CharacterIK;
    ik.ikActive = true;
    ik.aimIKActive = false;
    // The counter rises with a fired shot, so comparing it with this value tells a shot from a
    // held one.
    const int shots = character.Timings.fireCounter;
    character.Fire(false);
    EXPECT_EQ(character.Timings.fireCounter, shots + 1) << "measured against the facing";
    ik.aimIKActive = true;
    // The solver now has a share in the arm's pose, so the barrel is measured against the aim
    // point. It is 45 degrees off, and the counter stays where the first shot left it.
    ik.aimIK->positionWeight = 0.5f;
    character.Fire(false);
    EXPECT_EQ(character.Timings.fireCounter, shots + 1) << "held: the barrel is off the aim point";
}

// The aim weight moves toward its goal at 10 x the weapon's IK speed per second, and back at 5.
TEST_F(IKTest, TheAimWeightBlendsAtItsRates) {
    game::CharacterControl& character = Rigged(true);
    character.Weapon = character.Weapons.front();
    game::WeaponControl& weapon = *character.Weapon;
    weapon.AimIK = true;
    weapon.Aiming = true;
    weapon.WeaponIKSpeedScale = 0.5f;
    platform::AimIK& aim = *character.CharacterIK->aimIK;
    aim.positionWeight = 0.0f;
    character.Flags.IsReloading = true;  // keeps the opponent's IK updating off screen
    weapon.ReloadIKActive = true;
    character.UpdateWeaponIK();
    const float dt = engine::Time::DeltaTime();
    // With a scale of 0.5 the rise is 5 per second: a frame of 0.02 s would take the weight from 0
    // to 0.1.
    EXPECT_NEAR(aim.positionWeight, 10.0f * 0.5f * dt, 1e-5f);
    weapon.Aiming = false;
    // With neither aiming nor arm IK at rest the goal becomes 0. The weight starts again from 1,
    // and the same 0.02 s frame would bring it to 0.9.
    weapon.ArmIKAtRest = false;
    aim.positionWeight = 1.0f;
    character.UpdateWeaponIK();
    EXPECT_NEAR(aim.positionWeight, 1.0f - 5.0f * dt, 1e-5f);
}

// The aim point is pulled back toward the weapon's rest direction (30 m ahead, 1 m up) the farther it lies
// off the facing and the closer it is.
struct PullCase {
    std::string name;
    // World position of the point of interest. The character stands at the origin facing +z, so
    // world and relative coordinates agree, and `expected` can be compared with the relative aim
    // point.
    Vector3 point;
    Vector3 expected;
};

class AimPullBack : public IKTest, public testing::WithParamInterface<PullCase> {};

TEST_P(AimPullBack, TheAimPointIsPulledTowardTheRestDirection) {
    const PullCase& c = GetParam();
    game::CharacterControl& character = Armed("Shooter", 1, true, {carbine});
    character.Weapon = character.Weapons.front();
    engine::GameObject& poi = world.Spawn("Poi");
    poi.transform().SetPosition(c.point);
    character.POIAim = &poi.transform();
    // Starting from zero, the aim point takes its new place in a single update, so the table can
    // hold final positions and not one smoothing step.
    character.AimTargetRelative = Vector3::Zero();
    character.UpdateAimTarget();
    ExpectNear(character.AimTargetRelative, c.expected, 1e-3f);
}

// The cases cover full, half and no pull. Behind the character the rest point (0, 1, 30) replaces
// the aim point entirely. At 0.5 m, half of the carbine's least range of 1 m, the result is the
// midpoint: z = (0.5 + 30) / 2 = 15.25 and y = (0 + 1) / 2 = 0.5. At 10 m straight ahead the point
// is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, AimPullBack,
    testing::Values(PullCase{"Behind", {0.0f, 0.0f, -10.0f}, {0.0f, 1.0f, 30.0f}},
                    PullCase{"HalfTheLeastDistance", {0.0f, 0.0f, 0.5f}, {0.0f, 0.5f, 15.25f}},
                    PullCase{"AheadAndFar", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(IKTest, WithoutManualAimTheAimPointMovesAtTheSmoothingSpeed) {
    game::CharacterControl& character = Armed("Shooter", 1, true, {carbine});
    character.Weapon = character.Weapons.front();
    engine::GameObject& poi = world.Spawn("Poi");
    poi.transform().SetPosition({0.0f, 0.0f, 10.0f});
    character.POIAim = &poi.transform();
    character.AimTargetRelative = Vector3::Zero();
    character.UpdateAimTarget();
    // The first update, from zero, covers the whole 10 m at once. This gives the second one a
    // known starting point.
    ExpectNear(character.AimTargetRelative, {0.0f, 0.0f, 10.0f}, 1e-3f);
    poi.transform().SetPosition({0.0f, 0.0f, 20.0f});
    character.UpdateAimTarget();
    // The point of interest moved another 10 m, but one update may cover no more than the
    // smoothing speed times the frame's length.
    const float step = character.Config().AgentConfig.AimSmoothing * engine::Time::DeltaTime();
    ExpectNear(character.AimTargetRelative, {0.0f, 0.0f, 10.0f + step}, 1e-3f);
}

TEST_F(IKTest, AWeaponWithATransformStateLeavesTheLeftHandNoRotationOfItsOwn) {
    game::CharacterControl& character = Rigged(true);
    game::WeaponControl& weapon = *character.Weapons.front();
    weapon.LimbIKMaintainRotation = 0.3f;
    character.SetupWeaponIK(weapon);
    EXPECT_FLOAT_EQ(character.CharacterIK->leftHandIK->maintainRotationWeight, 0.3f);
    weapon.TransformState = std::make_shared<game::TransformState>();
    // Setup reads the weapon again on this call, so the weight of 0.3 set earlier must be replaced
    // by 0 now that the weapon has a transform state.
    character.SetupWeaponIK(weapon);
    EXPECT_FLOAT_EQ(character.CharacterIK->leftHandIK->maintainRotationWeight, 0.0f);
}

TEST_F(IKTest, TheBoneTableHoldsEveryHumanoidBoneWithTheRigsTransform) {
    game::CharacterControl& character = Rigged(false);
    game::CharacterIK& ik = *character.CharacterIK;
    ik.UpdateBoneRefs();
    ik.UpdateBoneRefs();  // rebuilt, not appended to
    // A table that was appended to would hold twice as many entries after the second call.
    ASSERT_EQ(ik.BonesReferences.size(), static_cast<std::size_t>(engine::kHumanBoneCount));
    const engine::Animator& animator = *character.Animator();
    for (int i = 0; i < engine::kHumanBoneCount; ++i) {
        const game::CharacterBoneReference& entry = ik.BonesReferences[static_cast<std::size_t>(i)];
        // An entry's index equals the bone's enum value, so the table can be indexed by bone.
        EXPECT_EQ(entry.Bone, static_cast<engine::HumanBodyBones>(i));
        EXPECT_EQ(entry.Transform.Get(), animator.GetBoneTransform(entry.Bone));
    }
    EXPECT_TRUE(ik.BonesReferences[static_cast<std::size_t>(engine::HumanBodyBones::Chest)].Transform);
    // A bone the rig lacks keeps its entry with an empty transform; leaving it out would shift the
    // bones after it.
    EXPECT_FALSE(ik.BonesReferences[static_cast<std::size_t>(engine::HumanBodyBones::UpperChest)].Transform);
}

// A hit taken while the full-body solver is off waits for it, then one more frame, before the hit reaction
// plays it; a character that dies meanwhile gets none. The hit reaction sits beside the character under
// their parent and binds itself to the character's chest collider.
class HitWait : public IKTest, public testing::WithParamInterface<bool> {};

TEST_P(HitWait, AHitWaitsForTheFullBodySolver) {
    const bool dies = GetParam();
    game::CharacterControl& character = Rigged(true);
    // Out of the roster: the character's own update would switch the full-body solver on at the hit.
    game::Provider<game::ITeamRosters>::Get()->FindOrAddTeam(1).Remove(character);
    engine::Transform& chest = *character.Animator()->GetBoneTransform(engine::HumanBodyBones::Chest);
    engine::SphereCollider& collider = *chest.gameObject().AddComponent<engine::SphereCollider>();
    engine::GameObject& holder = world.Spawn("Holder");
    character.transform().SetParent(&holder.transform(), true);
    engine::GameObject& reactionObject = world.Spawn("HitReaction");
    reactionObject.transform().SetParent(&holder.transform(), false);
    platform::HitReaction& reaction = *reactionObject.AddComponent<platform::HitReaction>();
    reaction.effectorHitPoints.push_back({engine::HumanBodyBones::Chest, {}});
    // Binding happens as the component is added, since the checks follow without a frame. The
    // shared parent, the chest collider, the hit reaction and its hit point must therefore exist
    // before this line.
    game::HitReactionSetup& setup = *reactionObject.AddComponent<game::HitReactionSetup>();
    ASSERT_EQ(character.HitReaction.Get(), &reaction);
    EXPECT_EQ(character.HitReactionSetup.Get(), &setup);
    EXPECT_EQ(reaction.effectorHitPoints.front().collider.Get(), &collider);

    game::CharacterIK& ik = *character.CharacterIK;
    ik.bipedIKActive = false;
    // The hit is written by hand: the collider that was struck, the force and the point of impact.
    character.Fields.HitReactionData = {&collider, {0.0f, 0.0f, 2.0f}, chest.position()};
    character.HitReact();
    // With the solver off the hit must stay pending over several frames, neither played early nor
    // dropped.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_TRUE(reaction.activeHits().empty()) << "frame " << frame;
    }
    // The death falls within the wait, after the hit was accepted, so the check for a dead
    // character has to come when the wait ends.
    if (dies) character.Flags.IsDead = true;
    ik.bipedIKActive = true;
    Frame();
    EXPECT_TRUE(reaction.activeHits().empty()) << "one more frame first";
    Frame();
    // The second frame with the solver on plays the hit for a living character. A dead one still
    // has no active hit.
    EXPECT_EQ(reaction.activeHits().size(), dies ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, HitWait, testing::Bool(),
                         [](const auto& info) { return info.param ? "DiesMeanwhile" : "Lives"; });

TEST_F(IKTest, AHitReactionWithoutACharacterBesideItBindsNothing) {
    engine::GameObject& holder = world.Spawn("Holder");
    engine::GameObject& reactionObject = world.Spawn("HitReaction");
    reactionObject.transform().SetParent(&holder.transform(), false);
    reactionObject.AddComponent<platform::HitReaction>();
    game::HitReactionSetup& setup = *reactionObject.AddComponent<game::HitReactionSetup>();
    // Without a character under the same parent both references stay empty, even the one to the
    // hit reaction on the setup's own object.
    EXPECT_FALSE(setup.characterControl);
    EXPECT_FALSE(setup.hitReaction);
}

// The free hand reaches for a used object in front over the use window: half the reach curve's value at
// the use progress, toward the object's collider, 0.1 m above it unless the object sits high; an object
// behind is not reached for, and without a use the reach fades out.
struct ReachCase {
    std::string name;
    float objectZ;   // m ahead of the character (negative: behind)
    float progress;  // of the use, 0..1; negative: no use
    bool upperUse;
    bool leftHanded;  // the weapon is, so the right hand reaches
    float weight;     // expected; NaN: between 0 and the 0.3 it had
    bool targeted;    // the effector aims at the collider
};

class HandReach : public IKTest, public testing::WithParamInterface<ReachCase> {};

TEST_P(HandReach, TheFreeHandReachesForAUsedObjectInFront) {
    const ReachCase& c = GetParam();
    game::CharacterControl& character = Rigged(true, true, true);
    engine::GameObject& crate = world.Spawn("Crate");
    crate.transform().SetPosition({0.0f, 1.0f, c.objectZ});
    crate.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    game::Pickable& pickable = *crate.AddComponent<game::Pickable>();
    // Lets the crate's components start before the character is told to use it.
    Frame();
    character.Weapon = character.Weapons.front();
    character.Weapon->IsLeftHanded = c.leftHanded;
    platform::BipedIK& biped = *character.CharacterIK->bipedIK;
    // The hand that does not hold the weapon reaches, so a left-handed weapon frees the right
    // hand.
    platform::IKEffector& hand = c.leftHanded ? biped.rightHand : biped.leftHand;
    // A start of 0.3 separates the outcomes: an untouched hand keeps it, a fading one drops below
    // it, and a reaching one gets the curve's value.
    hand.positionWeight = 0.3f;
    const float now = engine::Time::time();
    if (c.progress >= 0.0f) {
        character.Fields.UsableObject = &pickable;
        // Lays a use of 2 s around the current time: a progress of 0.5 starts it 1 s ago and ends
        // it 1 s from now. No frame follows before the update, so the progress is exact.
        character.Timings.useStartTime = now - 2.0f * c.progress;
        character.Timings.useEndTime = character.Timings.useStartTime + 2.0f;
    }
    character.Fields.UpperUse = c.upperUse;
    character.UpdateCharacter();
    // NaN equals nothing, so it serves as the mark for a range check: the fade must have begun but
    // not ended after one update.
    if (std::isnan(c.weight)) {
        EXPECT_GT(hand.positionWeight, 0.0f);
        EXPECT_LT(hand.positionWeight, 0.3f);
    } else {
        EXPECT_NEAR(hand.positionWeight, c.weight, 1e-4f);
    }
    // Compares both ways, so the cases without a reach also prove that the hand was not given the
    // crate as its target.
    EXPECT_EQ(hand.target.Get() == &crate.transform(), c.targeted);
    if (c.targeted) ExpectNear(hand.positionOffset, {0.0f, c.upperUse ? 0.0f : 0.1f, 0.0f});
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandReach,
    testing::Values(ReachCase{"HalfwayInFront", 1.0f, 0.5f, false, false, 0.5f, true},
                    ReachCase{"StartOfAnUpperUse", 1.0f, 0.0f, true, false, 0.375f, true},
                    ReachCase{"RightHandForALeftHandedWeapon", 1.0f, 0.5f, false, true, 0.5f, true},
                    ReachCase{"Behind", -1.0f, 0.5f, false, false, 0.3f, false},
                    ReachCase{"NoUse", 1.0f, -1.0f, false, false, NAN, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
