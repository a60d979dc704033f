/*
 * Holds the aggro query over the team rosters against a real sphere overlap in the physics engine.
 * Characters are built with a trigger sphere on their AI child and entered in a roster, then the
 * same queries run through both paths and the two name lists must be equal, order included. The
 * physics result is the reference, so the expected order is never written out here. A second test
 * shows that a character is found only from the frame whose start enrols it.
 */
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/AggroSpheres.h"
#include "game/core/Layers.h"
#include "tests/game/characters/CharacterFixture.h"

namespace {

using engine::Vector3;

constexpr int kAILayer = static_cast<int>(game::Layers::AI);
// Overlap queries take a bit per layer, not the layer's index, hence the shift.
constexpr int kAIMask = 1 << kAILayer;

// The roster query stands in for a sphere overlap of the physics world on the AI layer: the two must agree
// on who is found and in which order, since the alarm draws random delays in that order.
class AggroSpheresTest : public test::CharacterFixture {
protected:
    // A character at `at` in its team's roster whose aggro sphere has `radius` on the AI object.
    game::CharacterControl& Listener(const std::string& name, int team, Vector3 at, float radius) {
        game::CharacterControl& character = MakeCharacter(name, team, true, at);
        game::AIControl& ai = *character.GetComponentInChildren<game::AIControl>();
        ai.gameObject().SetLayer(kAILayer);
        engine::SphereCollider& sphere = *ai.gameObject().AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        // The spheres are triggers, so they take part in an overlap only when the query asks for
        // triggers, as PhysicsNames does.
        sphere.SetIsTrigger(true);
        ai.SelfCollider = &sphere;
        // Enrolled by hand, because the comparison test runs no frame and so the character's own
        // start has not done it.
        level->FindOrAddTeam(team).Add(character);
        return character;
    }

    static engine::SphereCollider& SphereOf(game::CharacterControl& character) {
        return *character.AiControl->SelfCollider.Get();
    }

    static std::vector<std::string> Names(std::span<const game::AggroSphereHit> hits) {
        std::vector<std::string> names;
        for (const game::AggroSphereHit& hit : hits)
            names.push_back(hit.character->gameObject().name());
        return names;
    }

    // What the physics world's overlap finds, as the characters of the AI components on the colliders.
    static std::vector<std::string> PhysicsNames(Vector3 centre, float radius, int mask,
                                                 std::size_t capacity) {
        // The buffer's size is the limit on hits: with a capacity of 3 the overlap can fill three
        // entries, and only the first `count` of them are valid.
        std::vector<engine::Collider*> colliders(capacity);
        const int count = engine::Physics::OverlapSphereNonAlloc(centre, radius, colliders, mask,
                                                                 engine::QueryTriggerInteraction::Collide);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            const auto* ai = colliders[static_cast<std::size_t>(i)]->GetComponent<game::AIControl>();
            // A collider without an AI component becomes "?", which matches no character's name,
            // so a stray hit shows up as a difference between the lists.
            names.push_back(ai != nullptr ? ai->CharacterControl->gameObject().name() : "?");
        }
        return names;
    }
};

TEST_F(AggroSpheresTest, FindsWhomThePhysicsOverlapFindsInItsOrder) {
    Listener("Inside", 1, {2, 0, 0}, 20.0f);
    Listener("InsideToo", 2, {-3, 0, 1}, 20.0f);
    // At 12 with radius 3 the sphere reaches in to 9 and so meets the query of radius 10; "Out",
    // at 16 with radius 5, only reaches 11 and is missed.
    Listener("Touching", 1, {0, 0, 12}, 3.0f);
    Listener("Nearer", 2, {8, 0, 0}, 1.0f);
    Listener("Out", 1, {0, 0, -16}, 5.0f);
    Listener("Misc", 4, {0, 1, 6}, 0.5f);
    game::CharacterControl& scaled = Listener("Scaled", 3, {-13, 0, 0}, 2.0f);
    // The radius becomes 2 * 3 = 6, so the sphere at 13 reaches in to 7. Unscaled it would stop at
    // 11, outside the query of radius 10.
    scaled.AiControl->transform().SetLocalScale({1.0f, 3.0f, 1.0f});  // the largest axis scales the radius
    game::CharacterControl& offset = Listener("Offset", 2, {14, 0, 0}, 1.0f);
    // The centre moves from 14 to 10 and the sphere reaches in to 9; measured from the object's
    // own position it would stop at 13 and be missed.
    SphereOf(offset).SetCenter({-4, 0, 0});
    // This one and the next two stand about 1 from the origin with radius 20, so distance cannot
    // rule them out: only the disabled collider, the inactive object or the layer can.
    SphereOf(Listener("Disabled", 1, {1, 0, 0}, 20.0f)).SetEnabled(false);
    Listener("Asleep", 2, {1, 0, 1}, 20.0f).AiControl->gameObject().SetActive(false);
    Listener("OtherLayer", 1, {0, 0, 1}, 20.0f).AiControl->gameObject().SetLayer(0);
    game::CharacterControl& twice = Listener("Twice", 1, {0, 0, 3}, 2.0f);
    // Now in the rosters of teams 1 and 2 but still with a single collider, so the roster query
    // has to report it once.
    level->FindOrAddTeam(2).Add(twice);

    struct Query {
        Vector3 centre;
        float radius;
        int mask;
        std::size_t capacity;
    };
    for (const Query& q :
         {Query{{}, 10.0f, kAIMask, 250}, Query{{}, 10.0f, kAIMask, 3}, Query{{1, 0, 2}, 4.0f, kAIMask, 250},
          Query{{0, 0, 40}, 1.0f, kAIMask, 250}, Query{{}, 10.0f, kAIMask | 1, 250}, Query{{}, 10.0f, 1, 250},
          Query{{2, 0, 0}, 0.0f, kAIMask, 250}}) {
        SCOPED_TRACE(testing::Message() << "at (" << q.centre.x << ", " << q.centre.z << ") r " << q.radius
                                        << " mask " << q.mask << " capacity " << q.capacity);
        const std::vector<std::string> expected = PhysicsNames(q.centre, q.radius, q.mask, q.capacity);
        EXPECT_EQ(Names(game::AggroSpheres::Overlap(q.centre, q.radius, q.mask, q.capacity)), expected);
    }
    // Equality alone would also hold if both queries missed the same characters, so the ones that
    // must be found are named as well.
    EXPECT_THAT(Names(game::AggroSpheres::Overlap({}, 10.0f, kAIMask, 250)),
                testing::IsSupersetOf({"Inside", "Touching", "Nearer", "Misc", "Scaled", "Offset", "Twice"}));
}

TEST_F(AggroSpheresTest, ACharacterIsFoundOnlyOnceItIsInARoster) {
    game::CharacterControl& stranger = MakeCharacter("Stranger", 1, true);
    game::AIControl& ai = *stranger.GetComponentInChildren<game::AIControl>();
    ai.gameObject().SetLayer(kAILayer);
    // The sphere keeps its default radius; it is centred on the query's own centre, so its size
    // does not matter.
    ai.SelfCollider = ai.gameObject().AddComponent<engine::SphereCollider>();
    EXPECT_TRUE(game::AggroSpheres::Overlap({}, 1.0f, kAIMask, 250).empty());
    Frame();  // its start
    EXPECT_THAT(Names(game::AggroSpheres::Overlap({}, 1.0f, kAIMask, 250)), testing::ElementsAre("Stranger"));
}

}  // namespace
