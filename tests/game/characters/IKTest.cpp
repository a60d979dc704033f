#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/WeaponControl.h"
#include "platform/ik/AimIK.h"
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
    IKTest() { platform::RegisterIKTypes(); }

    engine::Transform& Bone(engine::Transform& parent, const std::string& name, Vector3 local) {
        engine::GameObject& object = world.Spawn(name);
        object.transform().SetParent(&parent, false);
        object.transform().SetLocalPosition(local);
        return object.transform();
    }

    // The rig's spine chain up to the right hand; `upperChest` adds the bone many rigs lack.
    game::CharacterControl& Rigged(bool upperChest, bool hand = true) {
        engine::GameObject& object = world.Spawn("Rigged");
        object.SetActive(false);
        AddAnimator(object);
        engine::Transform& spine = Bone(object.transform(), "Spine", {0.0f, 1.0f, 0.0f});
        engine::Transform& chest = Bone(spine, "Chest", {0.0f, 0.2f, 0.0f});
        engine::Transform& top = upperChest ? Bone(chest, "UpperChest", {0.0f, 0.1f, 0.0f}) : chest;
        Bone(top, "Neck", {0.0f, 0.2f, 0.0f});
        engine::Transform& shoulder = Bone(top, "RightShoulder", {0.1f, 0.1f, 0.0f});
        engine::Transform& arm = Bone(shoulder, "RightUpperArm", {0.1f, 0.0f, 0.0f});
        engine::Transform& fore = Bone(arm, "RightLowerArm", {0.3f, 0.0f, 0.0f});
        if (hand) Bone(fore, "RightHand", {0.3f, 0.0f, 0.0f});
        std::map<std::string, std::string> bones{
            {"Spine", "Spine"},
            {"Chest", "Spine/Chest"},
            {"RightShoulder", "RightShoulder"},
            {"RightUpperArm", "RightShoulder/RightUpperArm"},
            {"RightLowerArm", "RightShoulder/RightUpperArm/RightLowerArm"}};
        const std::string topPath = upperChest ? "Spine/Chest/UpperChest" : "Spine/Chest";
        for (auto& [name, path] : bones)
            if (name.starts_with("Right")) path = topPath + "/" + path;
        if (upperChest) bones["UpperChest"] = topPath;
        if (hand) bones["RightHand"] = topPath + "/RightShoulder/RightUpperArm/RightLowerArm/RightHand";
        bones["Neck"] = topPath + "/Neck";
        object.GetComponent<engine::Animator>()->SetHumanBones(bones);
        object.AddComponent<platform::AimIK>();
        object.AddComponent<platform::LimbIK>();
        object.AddComponent<platform::LookAtIK>();
        object.AddComponent<game::CharacterIK>();
        game::CharacterControl& character = *object.AddComponent<game::CharacterControl>();
        character.StaticFields.Team = 1;
        character.Flags.IsAI = true;
        AddWeapon(object, carbine);
        object.SetActive(true);
        Frame();
        return character;
    }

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
    EXPECT_THAT(AimWeights(character), testing::ElementsAre(0.1f, 0.05f, 0.5f, 0.5f, 0.5f));
    EXPECT_THAT(world.log().Warnings(), testing::Contains(HasSubstr("Missing bones on Rigged: expected 6")));
}

TEST_F(IKTest, NoSolverRunsWhileTheMasterSwitchIsOff) {
    game::CharacterControl& character = Rigged(true);
    game::CharacterIK& ik = *character.CharacterIK;
    ik.AfterIKPositions = {};
    ik.ikActive = false;
    ik.UpdateIK();
    ExpectNear(ik.AfterIKPositions.Head, Vector3::Zero(), 1e-3f);
    ik.ikActive = true;
    character.Flags.IsReloading = true;  // solved even off screen
    ik.UpdateIK();
    EXPECT_FALSE(ik.AfterIKPositions.Spine == Vector3::Zero());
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
    EXPECT_NEAR(aim.positionWeight, 10.0f * 0.5f * dt, 1e-5f);
    weapon.Aiming = false;
    weapon.ArmIKAtRest = false;
    aim.positionWeight = 1.0f;
    character.UpdateWeaponIK();
    EXPECT_NEAR(aim.positionWeight, 1.0f - 5.0f * dt, 1e-5f);
}

// The aim point is pulled back toward the weapon's rest direction (30 m ahead, 1 m up) the farther it lies
// off the facing and the closer it is.
struct PullCase {
    std::string name;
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
    character.AimTargetRelative = Vector3::Zero();
    character.UpdateAimTarget();
    ExpectNear(character.AimTargetRelative, c.expected, 1e-3f);
}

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
    ExpectNear(character.AimTargetRelative, {0.0f, 0.0f, 10.0f}, 1e-3f);
    poi.transform().SetPosition({0.0f, 0.0f, 20.0f});
    character.UpdateAimTarget();
    const float step = character.Config().AgentConfig.AimSmoothing * engine::Time::DeltaTime();
    ExpectNear(character.AimTargetRelative, {0.0f, 0.0f, 10.0f + step}, 1e-3f);
}

}  // namespace
