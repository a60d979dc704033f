/*
 * Loads the real template database and checks each weapon in it for settings that agree with one
 * another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderRegistration.h"
#include "game/characters/CharactersRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/core/CoreRegistration.h"
#include "game/core/TemplateDataBase.h"
#include "game/core/Weapon.h"
#include "game/core/WeaponConfig.h"
#include "game/effects/EffectsRegistration.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(ContentWeapons, EveryWeaponOfTheDatabaseIsSetAndTakesAmmunitionItCanLoad) {
    test::TestWorld world;
    // The character templates of the database load their blueprints.
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterPhysicsTypes();
    game::RegisterCoreTypes();
    game::RegisterEffectsTypes();
    game::RegisterCharactersTypes();
    game::RegisterCombatTypes();  // the database lists character templates too
    const auto database = engine::Resources::Load<game::TemplateDataBase>("Templates/TemplateDataBase");
    ASSERT_NE(database, nullptr);
    std::set<std::string> names;
    for (const auto& entry : database->Templates) {
        // The list mixes kinds of template, so entries that are not weapons are passed over.
        const auto weapon = std::dynamic_pointer_cast<game::Weapon>(entry);
        if (weapon == nullptr) continue;
        // Adds the weapon's name to each failure below; without it a failed check in the loop
        // would not tell which entry broke.
        SCOPED_TRACE(weapon->name());
        names.insert(weapon->name());
        EXPECT_TRUE(weapon->OnValidate());
        EXPECT_LE(weapon->Config.Range.Min, weapon->Config.Range.Max);
        EXPECT_LE(weapon->Config.Damage.minValue, weapon->Config.Damage.maxValue);
        // Together the two lines tie three settings: a weapon requires ammunition exactly when its
        // clip is above 0 and its ammunition list is not empty.
        EXPECT_EQ(weapon->RequireAmmo, weapon->Clip > 0);
        EXPECT_EQ(weapon->RequireAmmo, !weapon->Ammo.empty());
        for (const auto& ammo : weapon->Ammo) {
            // Fatal, because the next lines read through the pointer.
            ASSERT_NE(ammo, nullptr);
            EXPECT_EQ(ammo->ItemClass, game::ItemClass::Ammo);
            EXPECT_NE(database->Find(ammo->id), nullptr) << ammo->id;
        }
    }
    // An exact match: a weapon added to or dropped from the database fails here until this list
    // follows.
    EXPECT_EQ(names, (std::set<std::string>{"Fists", "Machete", "Pistol", "Rifle", "Shotgun"}));
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());
    EXPECT_THAT(world.log().Warnings(), testing::IsEmpty());
}

}  // namespace
