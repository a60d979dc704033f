/*
 * Instantiates each shipped character blueprint, checks that its IK parts are connected to one
 * another, and then makes one real aim solve with its rifle. The first half only reads links after
 * one frame has run. The second half equips the rifle by hand, places the aim target well to the
 * side of the barrel and calls the solve directly, comparing the barrel's angle to the target
 * before and after.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/WeaponControl.h"
#include "platform/ik/AimIK.h"
#include "platform/ik/HitReaction.h"
#include "platform/ik/IKRegistration.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/VectorNear.h"

namespace {

class ShippedCharacterIK : public test::CombatFixture, public testing::WithParamInterface<const char*> {
protected:
    // The blueprints also use audio and IK component types, which are registered here so they are
    // known before the test body instantiates anything.
    ShippedCharacterIK() {
        engine::RegisterAudioTypes();
        platform::RegisterIKTypes();
    }
};

// Every shipped character carries the IK driver with its solvers, and its aim and look targets and its hit
// reaction (bound to its rig) beside it under the blueprint's root; the driver's late solve turns the
// rifle's barrel toward the aim target.
TEST_P(ShippedCharacterIK, TheDriverFindsItsSolversAndTargetsAndAimsTheBarrel) {
    engine::GameObject* root = engine::Blueprint::Instantiate(GetParam(), {}, engine::Quaternion::Identity());
    ASSERT_NE(root, nullptr);
    game::CharacterControl& character = *root->GetComponentInChildren<game::CharacterControl>();
    Frame();
    ASSERT_TRUE(character.StaticFlags.HasCharacteIK);
    game::CharacterIK& ik = *character.CharacterIK;
    ASSERT_TRUE(ik.aimIK && ik.leftHandIK && ik.bipedIK && ik.grounder && ik.lookAtIk && ik.recoil);
    EXPECT_FALSE(ik.aimIK->enabled());  // only the late solve runs them
    EXPECT_FALSE(ik.bipedIK->enabled());
    ASSERT_TRUE(character.AimTargetTransform);
    ASSERT_TRUE(character.LookAtTargetTransform);
    EXPECT_EQ(character.AimTargetTransform->gameObject().name(), "AimTarget");
    // The targets are siblings of the character, not children, so moving or turning the
    // character's own transform does not carry them along.
    EXPECT_EQ(character.AimTargetTransform->parent(), character.transform().parent());
    EXPECT_EQ(character.LookAtTargetTransform->parent(), character.transform().parent());
    EXPECT_EQ(ik.lookAtIk->target.Get(), character.LookAtTargetTransform.Get());
    EXPECT_EQ(ik.recoil->ik(), ik.bipedIK.Get());
    ASSERT_TRUE(character.HitReaction);
    const platform::HitReaction& reaction = *character.HitReaction;
    EXPECT_EQ(reaction.ik(), ik.bipedIK.Get());
    // The loops below would pass without checking anything on an empty list, so emptiness is ruled
    // out first.
    ASSERT_FALSE(reaction.effectorHitPoints.empty());
    for (const platform::EffectorHitPoint& point : reaction.effectorHitPoints)
        EXPECT_TRUE(point.collider) << engine::HumanBoneName(point.bone);
    ASSERT_FALSE(reaction.boneHitPoints.empty());
    for (const platform::BoneHitPoint& point : reaction.boneHitPoints) {
        EXPECT_TRUE(point.collider) << engine::HumanBoneName(point.bone);
        for (const platform::BoneLink& link : point.links)
            EXPECT_TRUE(link.transform) << engine::HumanBoneName(link.bone);
    }

    game::WeaponControl* rifle = nullptr;
    for (const engine::Handle<game::WeaponControl>& weapon : character.Weapons)
        if (weapon && weapon->gameObject().name() == "Rifle") rifle = weapon.Get();
    ASSERT_NE(rifle, nullptr);
    rifle->gameObject().SetActive(true);
    // Makes the rifle current directly, without running the character's own weapon switch.
    character.Weapon = rifle;
    rifle->Aiming = true;  // an opponent off screen solves only while it aims
    character.SetupWeaponIK(*rifle);
    platform::AimIK& aim = *ik.aimIK;
    aim.target = character.AimTargetTransform;
    aim.aimTransform = rifle->Barrel;
    // Full weight and no clamp, so neither setting holds the barrel back from the target.
    aim.positionWeight = 1.0f;
    aim.clampWeight = 0.0f;
    const engine::Transform& barrel = *rifle->Barrel;
    // The offset starts at the barrel, so the target's direction does not depend on the rig's
    // size. Seen from a barrel pointing along +z, it lies about 34 degrees off.
    character.AimTargetTransform->SetPosition(barrel.position() + engine::Vector3(4.0f, 1.0f, 6.0f));
    // Reads the live transforms on every call, so the same function measures the error before and
    // after the solve.
    const auto offAim = [&] {
        return engine::Vector3::Angle(barrel.forward(),
                                      character.AimTargetTransform->position() - barrel.position());
    };
    const float before = offAim();
    // Without a clear initial error the improvement below would prove little. From 34 degrees the
    // solve has to get under 8.5.
    ASSERT_GT(before, 20.0f);
    ik.ikActive = ik.aimIKActive = true;
    ik.UpdateIK();
    EXPECT_LT(offAim(), before * 0.25f);
    // These stored positions must match the solved pose; values taken before the solve would be
    // off by the distance it moved the bones.
    test::ExpectNear(ik.AfterIKPositions.Head, character.headTransform->position(), 1e-4f);
    test::ExpectNear(character.Fields.BarrelPosition, barrel.position(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Blueprints, ShippedCharacterIK,
    testing::Values("Blueprints/Characters/Player", "Blueprints/Characters/Opponent"), [](const auto& info) {
        // GoogleTest allows no slashes in test names, so the folder part is cut off, leaving
        // Player or Opponent.
        return std::string(info.param).substr(std::string("Blueprints/Characters/").size());
    });

}  // namespace
