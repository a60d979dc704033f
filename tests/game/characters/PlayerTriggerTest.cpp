/*
 * Feeds contacts straight into a PlayerTriggerBehavior and checks which of them get through to
 * OnEnter, OnStay and OnExit. CountingTrigger counts the calls that pass the filter, and Part
 * builds a hit-box collider for a chosen character and body part. The tests call the OnTrigger
 * methods by hand, so nothing depends on the physics step finding an overlap. Contacts count only
 * after the trigger has started, which the frame in the fixture's constructor brings about.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/characters/CharacterHitBox.h"
#include "game/characters/PlayerTriggerBehavior.h"
#include "tests/game/characters/CharacterFixture.h"

namespace test {
namespace {

// Counts what reaches the trigger's own operations.
class CountingTrigger final : public game::PlayerTriggerBehavior {
public:
    int enters = 0, stays = 0, exits = 0;
    // Enter and exit run the base version first, so the trigger's own work still takes place and
    // the counter merely adds to it.
    void OnEnter(game::CharacterControl& character) override {
        PlayerTriggerBehavior::OnEnter(character);
        ++enters;
    }
    void OnStay(game::CharacterControl&) override { ++stays; }
    void OnExit(game::CharacterControl& character) override {
        PlayerTriggerBehavior::OnExit(character);
        ++exits;
    }
};

class PlayerTriggerTest : public CharacterFixture {
protected:
    PlayerTriggerTest() {
        engine::GameObject& object = world.Spawn("Door");
        object.transform().SetPosition({4.0f, 0.0f, 0.0f});
        sphere = object.AddComponent<engine::SphereCollider>();
        sphere->SetRadius(2.0f);
        sphere->SetIsTrigger(true);
        trigger = object.AddComponent<CountingTrigger>();
        player = &MakeCharacter("Player", 0, false);
        opponent = &MakeCharacter("Bandit", 1, true);
        // Starts the door and both characters; until then the trigger would turn away every
        // contact.
        Frame();
    }

    // A hit box of `part` on `owner`.
    engine::Collider& Part(game::CharacterControl& owner, game::HitPart part) {
        // The part is an object of its own, tied to its owner only through the hit box. Moving the
        // character does not move this collider.
        engine::GameObject& object = world.Spawn(owner.gameObject().name() + "Part");
        auto* collider = object.AddComponent<engine::SphereCollider>();
        auto* box = object.AddComponent<game::CharacterHitBox>();
        box->Character = &owner;
        box->Collider = collider;
        box->HitPart = part;
        return *collider;
    }

    engine::SphereCollider* sphere = nullptr;
    CountingTrigger* trigger = nullptr;
    game::CharacterControl* player = nullptr;
    game::CharacterControl* opponent = nullptr;
};

TEST_F(PlayerTriggerTest, OnlyThePlayersTorsoCountsAndTheSphereGrowsWhileItIsInside) {
    engine::Collider& torso = Part(*player, game::HitPart::Torso);
    trigger->OnTriggerEnter(torso);
    EXPECT_EQ(trigger->enters, 1);
    // A fifth larger than the 2.0 set in the constructor. The wider sphere keeps someone at the
    // edge from leaving and entering by turns.
    EXPECT_FLOAT_EQ(sphere->radius(), 2.4f);
    player->transform().SetPosition({9.0f, 0.0f, 0.0f});
    trigger->transform().SetPosition({5.0f, 0.0f, 0.0f});
    // While someone is inside, the trigger stands where it was entered.
    EXPECT_EQ(trigger->transformSnapshot().position, engine::Vector3(4.0f, 0.0f, 0.0f));
    trigger->OnTriggerStay(torso);
    EXPECT_EQ(trigger->stays, 1);
    trigger->OnTriggerExit(torso);
    EXPECT_EQ(trigger->exits, 1);
    EXPECT_FLOAT_EQ(sphere->radius(), 2.0f);
    // The exit releases the held position: the snapshot jumps from 4 to the 5 that the transform
    // has had since the move.
    EXPECT_EQ(trigger->transformSnapshot().position, engine::Vector3(5.0f, 0.0f, 0.0f));
}

// Each collider fails for a different reason: the limb belongs to the right character but is the
// wrong part, and the stranger's torso is the right part of the wrong character.
TEST_F(PlayerTriggerTest, AnythingElseIsIgnoredFromItsFirstContactOn) {
    engine::Collider& limb = Part(*player, game::HitPart::Arms);
    engine::Collider& stranger = Part(*opponent, game::HitPart::Torso);
    for (engine::Collider* other : {&limb, &stranger}) {
        trigger->OnTriggerEnter(*other);
        trigger->OnTriggerStay(*other);
        trigger->OnTriggerExit(*other);
        // The rejected pair is marked as ignored in the physics, so that the engine need not
        // report it again.
        EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*sphere, *other));
    }
    // The counters only go up, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(trigger->enters + trigger->stays + trigger->exits, 0);
    EXPECT_FLOAT_EQ(sphere->radius(), 2.0f);

    // Even once the stranger would count, it stays ignored.
    opponent->Flags.IsAI = false;
    opponent->StaticFields.Team = 0;
    // The stranger is now a team 0 character without AI, like the player, but the verdict of the
    // first contact stands and is not worked out anew.
    trigger->OnTriggerEnter(stranger);
    EXPECT_EQ(trigger->enters, 0);
}

TEST_F(PlayerTriggerTest, NoContactCountsBeforeStart) {
    // Spawned after the constructor's frame, and no other has run since, so this trigger has not
    // started. The same kind of contact counted on the door.
    auto& late = *world.Spawn("Late").AddComponent<CountingTrigger>();
    late.OnTriggerEnter(Part(*player, game::HitPart::Torso));
    EXPECT_EQ(late.enters, 0);
}

}  // namespace
}  // namespace test
