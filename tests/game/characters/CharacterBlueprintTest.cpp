/*
 * Tests the character blueprints as they are loaded from the assets, with their full rig, in place
 * of the bare characters the fixture makes. Place instantiates a blueprint, and the following
 * Frame lets the character start and collect its hit boxes, colliders and links, which the tests
 * then read. The first two tests check that wiring and the collision rules between teams. The last
 * two kill a character, let the physics run for four seconds and look at where the parts of the
 * body are.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/characters/CharacterLinkMover.h"
#include "tests/game/characters/CharacterFixture.h"

namespace {

class CharacterBlueprintTest : public test::CharacterFixture {
protected:
    // The base fixture registers the physics, navigation, render, core and character types; the
    // audio types are added here, before a blueprint is instantiated.
    CharacterBlueprintTest() { engine::RegisterAudioTypes(); }
    game::CharacterControl& Place(const char* path, engine::Vector3 at) {
        engine::GameObject* object = engine::Blueprint::Instantiate(path, at, engine::Quaternion::Identity());
        EXPECT_NE(object, nullptr) << path;
        // The search covers children too, so the control may sit on the blueprint's root or below
        // it.
        return *object->GetComponentInChildren<game::CharacterControl>();
    }
};

TEST_F(CharacterBlueprintTest, TheRigGivesAHitBoxPerBodyPartAndTheLinksTheCharacterNeeds) {
    game::CharacterControl& opponent = Place("Blueprints/Characters/Opponent", {0.0f, 0.0f, 0.0f});
    Frame();
    std::vector<game::HitPart> parts;
    for (const engine::Handle<game::CharacterHitBox>& box : opponent.CharacterHitBoxes) {
        ASSERT_TRUE(box);
        EXPECT_EQ(box->Character.Get(), &opponent);
        EXPECT_TRUE(box->Collider);
        EXPECT_EQ(box->gameObject().layer(), 0);
        parts.push_back(box->HitPart);
    }
    // Sorted so that the order of the boxes in the rig does not matter. The expected list
    // therefore has to follow the order of the enum's values, with arms and legs appearing twice,
    // one box for each limb.
    std::sort(parts.begin(), parts.end());
    using game::HitPart;
    EXPECT_EQ(parts, (std::vector<HitPart>{HitPart::Head, HitPart::Arms, HitPart::Arms, HitPart::Torso,
                                           HitPart::Groin, HitPart::Legs, HitPart::Legs}));
    EXPECT_TRUE(opponent.headTransform);
    EXPECT_TRUE(opponent.BodyCollider);  // on the chest
    EXPECT_TRUE(opponent.WeaponR);
    EXPECT_TRUE(opponent.selfRenderer);
    EXPECT_TRUE(opponent.headRenderer);
    EXPECT_TRUE(opponent.AiControl);
    EXPECT_TRUE(opponent.CharacterLinkMover);
    // An index of 0 or more means that the animator has a layer of that kind.
    EXPECT_GE(opponent.IdlesLayer, 0);
    EXPECT_GE(opponent.InjuredLayer, 0);
    // The agent only plans the way; it must not write the transform itself, as the game moves the
    // character.
    EXPECT_FALSE(opponent.NavMeshAgent->updatePosition);
    EXPECT_TRUE(opponent.Flags.IsAI);
    EXPECT_EQ(opponent.StaticFields.Team, 1);
}

TEST_F(CharacterBlueprintTest, MembersOfOneTeamNeverCollideWithEachOther) {
    game::CharacterControl& first = Place("Blueprints/Characters/Opponent", {0.0f, 0.0f, 0.0f});
    game::CharacterControl& second = Place("Blueprints/Characters/Opponent", {3.0f, 0.0f, 0.0f});
    game::CharacterControl& player = Place("Blueprints/Characters/Player", {6.0f, 0.0f, 0.0f});
    Frame();
    // With no colliders the loops below would check nothing and still pass.
    ASSERT_FALSE(first.Colliders.empty());
    for (const auto& mine : first.Colliders)
        for (const auto& theirs : second.Colliders)
            EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*mine, *theirs));
    // The counterpart: colliders of different teams must still meet, so ignoring everything would
    // not pass.
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*first.BodyCollider, *player.BodyCollider));
}

// Struck hard from the front, a body of either rig drops onto the floor and lies there in one piece:
// every part ends near the floor and near the place of death.
TEST_F(CharacterBlueprintTest, ADeadBodyFallsOntoTheFloorInOnePiece) {
    engine::GameObject& floor = world.Spawn("Floor");
    // The box is 1 high and centred at -0.5, which puts the top of the floor at height 0, where
    // the characters stand.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    game::CharacterControl& opponent = Place("Blueprints/Characters/Opponent", {0.0f, 0.0f, 0.0f});
    game::CharacterControl& player = Place("Blueprints/Characters/Player", {5.0f, 0.0f, 0.0f});
    Frame();
    for (game::CharacterControl* dead : {&opponent, &player}) {
        ASSERT_FALSE(dead->CharacterHitBoxes.empty());
        // Death is called directly, so the last impact that a hit would have left behind is filled
        // in by hand first: the box struck, the push along z and the roll.
        dead->Fields.LastImpactHitBox = dead->CharacterHitBoxes.front();
        dead->Fields.LastImpactForce = {0.0f, 0.0f, 60.0f};
        dead->Fields.LastImpactRollForce = {0.0f, 1.5f, 0.0f};
        dead->Death();
    }
    // 240 steps of 1/60 s are four seconds, time for the bodies to drop and settle.
    world.Steps(240, 1.0f / 60.0f);
    for (const game::CharacterControl* dead : {&opponent, &player}) {
        const engine::Vector3 fell = dead->Fields.deathPosition;
        for (const engine::Handle<game::CharacterHitBox>& box : dead->CharacterHitBoxes) {
            const engine::Vector3 at = box->transform().position();
            EXPECT_LT(at.y, 0.5f) << dead->GetName() << " " << box->gameObject().name();
            // Allows a part's origin to sink up to 10 cm below the floor's surface, but not to
            // fall through it.
            EXPECT_GT(at.y, -0.1f) << dead->GetName() << " " << box->gameObject().name();
            // Heights are set to zero on both sides, so only the distance along the floor counts;
            // a part torn off or flung away would exceed 3 m.
            EXPECT_LT(engine::Vector3::Distance({at.x, 0.0f, at.z}, {fell.x, 0.0f, fell.z}), 3.0f)
                << dead->GetName() << " " << box->gameObject().name();
        }
    }
}

// A revived character stands up with every part where it stood before it fell, not where its ragdoll lay.
TEST_F(CharacterBlueprintTest, ARevivedBodyStandsWithItsPartsWhereTheyStoodBeforeTheFall) {
    engine::GameObject& floor = world.Spawn("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    game::CharacterControl& player = Place("Blueprints/Characters/Player", {0.0f, 0.0f, 0.0f});
    Frame();
    ASSERT_FALSE(player.CharacterHitBoxes.empty());
    std::vector<engine::Vector3> standing;
    // Stored relative to the character, so the comparison still holds if the character itself has
    // moved or turned by the time it is revived.
    for (const engine::Handle<game::CharacterHitBox>& box : player.CharacterHitBoxes)
        standing.push_back(player.transform().InverseTransformPoint(box->transform().position()));
    player.Fields.LastImpactHitBox = player.CharacterHitBoxes.front();
    player.Fields.LastImpactForce = {0.0f, 0.0f, 60.0f};
    player.Death();
    world.Steps(240, 1.0f / 60.0f);
    player.Revive(false, false);
    // The pose is read one frame after the revival, not straight after the call.
    Frame();
    // Matches parts by index, which relies on the list of hit boxes keeping its order through
    // death and revival.
    for (std::size_t i = 0; i < standing.size(); ++i) {
        const engine::Transform& part = player.CharacterHitBoxes[i]->transform();
        const engine::Vector3 at = player.transform().InverseTransformPoint(part.position());
        EXPECT_LT(engine::Vector3::Distance(at, standing[i]), 0.05f) << part.gameObject().name();
    }
}

}  // namespace
