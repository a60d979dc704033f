/*
 * Stages a fight between two characters built from the shipped blueprint and checks that a single
 * fire event ends in damage to the right target. Each case selects a weapon by name, lets the
 * character switch to it over a number of steps, fires and then lets physics run. Damage lands in
 * the recorder of the hit fixture, so nobody loses health.
 */
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/WeaponControl.h"
#include "platform/ik/IKRegistration.h"
#include "tests/game/combat/HitFixture.h"

namespace {

// (melee weapon of the shipped rig, distance between the two fighters in m)
using Reach = std::tuple<const char*, float>;

// Two shipped opponents face each other; the attacker strikes with a melee weapon of its rig, as the
// attack clip's event asks, at a distance from which fighters of that weapon strike.
class ShippedMelee : public test::HitFixture, public testing::WithParamInterface<Reach> {
protected:
    ShippedMelee() {
        engine::RegisterAudioTypes();
        platform::RegisterIKTypes();
    }

    // A yaw of 180 degrees turns a fighter to face back along z, towards one at the origin.
    game::CharacterControl& Place(engine::Vector3 at, float yaw, int team) {
        engine::GameObject* root = engine::Blueprint::Instantiate("Blueprints/Characters/Opponent", at,
                                                                  engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        EXPECT_NE(root, nullptr);
        game::CharacterControl& character = *root->GetComponentInChildren<game::CharacterControl>();
        character.StaticFields.Team = team;
        return character;
    }

    // Skips empty weapon slots and returns -1 for an unknown name, which the test must rule out
    // before using it as an index.
    static int IndexOf(const game::CharacterControl& character, const std::string& name) {
        for (std::size_t i = 0; i < character.Weapons.size(); ++i)
            if (character.Weapons[i] && character.Weapons[i]->gameObject().name() == name)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_P(ShippedMelee, ABlowOfTheAttackClipLandsOnTheFighterInFront) {
    const auto [weaponName, distance] = GetParam();
    // This local hides the fixture's attacker, which remains in the world on team 0. The fighters
    // take teams 2 and 1, so all three differ.
    game::CharacterControl& attacker = Place({0.0f, 0.0f, 0.0f}, 0.0f, 2);
    game::CharacterControl& victim = Place({0.0f, 0.0f, distance}, 180.0f, 1);
    Frame();
    const int index = IndexOf(attacker, weaponName);
    ASSERT_GE(index, 0) << weaponName;
    // Only the wanted index is set. The character makes the switch itself during the steps, and
    // the check after them confirms it before the blow.
    attacker.Fields.Weapon = index;
    world.Steps(30);
    ASSERT_EQ(attacker.Weapon.Get(), attacker.Weapons[static_cast<std::size_t>(index)].Get());
    attacker.Target = &victim;

    attacker.EventFire(0);
    world.Steps(30);

    ASSERT_FALSE(damage->Applied.empty()) << weaponName << " at " << distance << " m";
    EXPECT_EQ(damage->Applied.front().Target.Get(), &victim);
}

INSTANTIATE_TEST_SUITE_P(Weapons, ShippedMelee,
                         testing::Values(Reach{"Fists", 0.7f}, Reach{"Fists", 0.9f}, Reach{"Machete", 0.8f},
                                         Reach{"Machete", 1.2f}));

}  // namespace
