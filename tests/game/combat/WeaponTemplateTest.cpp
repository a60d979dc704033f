/*
 * Checks weapon and armour templates from three sides: the defaults of a new object, the
 * description and validation texts built from it, and the values left after reading JSON. Read
 * sends a text through TemplateBase::FromJson and depends on SetUp having registered the core
 * types, because the class is chosen by the name in the text. The world supplies the log in which
 * tests look for reported errors or for their absence. The tables and the aim sway arithmetic at
 * the end do without that fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "game/core/Armor.h"
#include "game/core/CoreRegistration.h"
#include "game/core/TemplateBase.h"
#include "game/core/Weapon.h"
#include "game/core/WeaponClassMap.h"
#include "game/core/WeaponTypeConfig.h"
#include "tests/support/TestWorld.h"

namespace {

using game::Weapon;

class WeaponTemplate : public testing::Test {
protected:
    // Runs before each test, so registering the core types must withstand being repeated within
    // one process.
    void SetUp() override { game::RegisterCoreTypes(); }

    // The cast gives null when the text produced another class or nothing at all, which is why
    // callers assert the result before using it.
    template <class T>
    std::shared_ptr<T> Read(const char* text) {
        engine::JsonReader reader("template.json");
        return std::dynamic_pointer_cast<T>(game::TemplateBase::FromJson(engine::Json::parse(text), reader));
    }

    test::TestWorld world;
};

// These values also matter for files: a key left out of a template keeps its default, as the file
// test below shows for two of them. Changing a default therefore changes each template that omits
// the key.
TEST_F(WeaponTemplate, ANewConfigHasTheAuthoredDefaults) {
    const Weapon weapon;
    EXPECT_FLOAT_EQ(weapon.ThreatModifier, 1.0f);
    EXPECT_TRUE(weapon.Lootable);
    EXPECT_EQ(weapon.Quantity, 1);
    const game::WeaponConfig& config = weapon.Config;
    EXPECT_EQ(config.ComboCount, 3);
    EXPECT_FLOAT_EQ(config.MeleeRadiusScale, 0.75f);
    EXPECT_FLOAT_EQ(config.BarrelCollisionCheckDistance, 1.0f);
    EXPECT_FLOAT_EQ(config.CrossHairSize, 0.025f);
    EXPECT_TRUE(config.AimPrediction);
    EXPECT_TRUE(config.AimPredictionHeight);
    EXPECT_TRUE(config.UpdateAimTarget);
    EXPECT_EQ(config.AIManualShotsScale, 1);
    EXPECT_FLOAT_EQ(config.AIMaxRangeScale, 1.0f);
    EXPECT_EQ(config.FireCountPerAttack.Max, 0);
    EXPECT_FLOAT_EQ(config.AimSwipeConfig.AimSwipeDistance, 1.5f);
    EXPECT_FLOAT_EQ(config.AimSwipeConfig.AimSwipeFade, 0.5f);
    EXPECT_FLOAT_EQ(config.ReloadConfig.MagPositionTransitionSpeed, 25.0f);
    EXPECT_FLOAT_EQ(config.ReloadConfig.MagRotationTransitionSpeed, 25.0f);
}

TEST_F(WeaponTemplate, TheDescriptionAddsDamageAndRangeInGreenAfterTheItemLines) {
    Weapon weapon;
    weapon.Description = "A gun.";
    weapon.Config.Damage = {10.0f, 25.0f};
    weapon.Config.Range = {2.0f, 40.0f};
    EXPECT_EQ(weapon.GetDescriptionDynamic(nullptr),
              weapon.Item::GetDescriptionDynamic(nullptr) +
                  "Damage: <color=#80FF00>10-25</color>\nRange: <color=#80FF00>2-40</color>\n");

    // Penetration was zero in the first text and had no line there. Once set, it adds one, and it
    // must come last.
    weapon.Config.ArmorPenetration = 2.5f;
    weapon.Config.Range.Min = 0.5f;
    const std::string text = weapon.GetDescriptionDynamic(nullptr);
    // A fraction is shown as 0.5 while 40 appears without decimals, so numbers are printed without
    // padding zeros.
    EXPECT_NE(text.find("Range: <color=#80FF00>0.5-40</color>\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("Penetration: <color=#80FF00>2.5</color>\n")) << text;
}

// The tool flag wins over everything else: even an authored Description is left out.
TEST_F(WeaponTemplate, AToolHasNoDescriptionAtAll) {
    Weapon tool;
    tool.Description = "Chops wood.";
    tool.IsToolWeapon = true;
    EXPECT_EQ(tool.GetDescriptionDynamic(nullptr), "");
}

// Resistance carries a percent sign and threshold does not. The value is held as 15 and shown as
// 15%, with no scaling between them.
TEST_F(WeaponTemplate, AnArmourAddsItsResistanceAndThreshold) {
    game::Armor armor;
    armor.DamageResitance = 15.0f;
    armor.DamageThreshold = 3.0f;
    EXPECT_EQ(
        armor.GetDescriptionDynamic(nullptr),
        armor.Item::GetDescriptionDynamic(nullptr) +
            "Damage Resistance: <color=#80FF00>15%</color>\nDamage Threshold: <color=#80FF00>3</color>\n");
}

// The check does not stop at the first problem. It reports the range and then the damage, each
// with the template's name so the author can find it.
TEST_F(WeaponTemplate, TheAuthoringCheckNamesWhatIsNotSet) {
    Weapon weapon;
    weapon.SetName("Blaster");
    EXPECT_FALSE(weapon.OnValidate());
    const auto errors = world.log().Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Range is not set Blaster"), std::string::npos);
    EXPECT_NE(errors[1].find("Damage is not set Blaster"), std::string::npos);

    // Without clearing, the two errors from the first half would still be there and the last
    // expectation would fail.
    world.log().Clear();
    // A minimum of 0 is accepted as long as the maximum is set, and so is a damage range whose
    // ends are equal.
    weapon.Config.Range = {0.0f, 10.0f};
    weapon.Config.Damage = {5.0f, 5.0f};
    EXPECT_TRUE(weapon.OnValidate());
    EXPECT_TRUE(world.log().Errors().empty());
}

// The file sets just part of the config, nested parts included. Damage names its ends minValue and
// maxValue while Range uses Min and Max, so the key names are not interchangeable.
TEST_F(WeaponTemplate, ATemplateFileFillsTheConfigAndNamesItsAmmunitionByPath) {
    const auto weapon = Read<Weapon>(R"({
        "class": "Weapon", "id": "0b6f3a0e-6c55-4a43-9d0e-5f0f4c8f2a11", "DisplayName": "Test gun",
        "RequireAmmo": true, "Clip": 7, "Ammo": ["Templates/Items/PistolAmmo"], "IsToolWeapon": false,
        "Config": {"Damage": {"minValue": 3, "maxValue": 4}, "Range": {"Min": 1, "Max": 9},
                   "FireCountPerAttack": {"Min": 2, "Max": 4}, "ComboCount": 2,
                   "AimSwipeConfig": {"AimSwipe": true, "AimSwipeFade": 0},
                   "ReloadConfig": {"MagReloadPosition": {"x": 0.1, "y": 0.2, "z": 0.3}},
                   "LookAtConfigOverride": {"OverrideMinDistanceMelee": true, "MinDistanceMelee": 0.7}}})");
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->RequireAmmo);
    EXPECT_EQ(weapon->Clip, 7);
    ASSERT_EQ(weapon->Ammo.size(), 1u);
    // The path has to resolve to a real ammunition template while the test runs, so moving or
    // renaming that asset breaks this test.
    ASSERT_NE(weapon->Ammo[0], nullptr);
    EXPECT_EQ(weapon->Ammo[0]->ItemClass, game::ItemClass::Ammo);
    EXPECT_FLOAT_EQ(weapon->Config.Damage.maxValue, 4.0f);
    EXPECT_FLOAT_EQ(weapon->Config.Range.Max, 9.0f);
    EXPECT_EQ(weapon->Config.FireCountPerAttack.Min, 2);
    EXPECT_EQ(weapon->Config.ComboCount, 2);
    EXPECT_TRUE(weapon->Config.AimSwipeConfig.AimSwipe);
    EXPECT_FLOAT_EQ(weapon->Config.ReloadConfig.MagReloadPosition.z, 0.3f);
    // The file opens ReloadConfig but leaves this key out. Reading must fill the existing object
    // and not replace it with zeros, so 25 remains.
    EXPECT_FLOAT_EQ(weapon->Config.ReloadConfig.MagPositionTransitionSpeed, 25.0f);
    EXPECT_TRUE(weapon->Config.LookAtConfigOverride.OverrideMinDistanceMelee);
    EXPECT_FLOAT_EQ(weapon->Config.MeleeRadiusScale, 0.75f);
    EXPECT_TRUE(world.log().Errors().empty());
}

// An unknown path leaves a null entry in the list instead of shortening it. Code that walks Ammo
// must therefore expect null, and the one error names the path.
TEST_F(WeaponTemplate, AnAmmunitionPathThatNamesNothingIsReported) {
    const auto weapon = Read<Weapon>(R"({"class": "Weapon", "id": "0b6f3a0e-6c55-4a43-9d0e-5f0f4c8f2a12",
        "Ammo": ["Templates/Items/NoSuchAmmo"]})");
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->Ammo.size(), 1u);
    EXPECT_EQ(weapon->Ammo[0], nullptr);
    ASSERT_EQ(world.log().Errors().size(), 1u);
    EXPECT_NE(world.log().Errors()[0].find("NoSuchAmmo"), std::string::npos);
}

// The keys must match the field spelling exactly, including DamageResitance; correcting it on one
// side alone would leave the value at its default.
TEST_F(WeaponTemplate, AnArmourFileKeepsItsAuthoredKeys) {
    const auto armor = Read<game::Armor>(R"({"class": "Armor", "id": "0b6f3a0e-6c55-4a43-9d0e-5f0f4c8f2a13",
        "DamageResitance": 40, "DamageThreshold": 2, "DamageFX": 3, "ImmuneFlame": true})");
    ASSERT_NE(armor, nullptr);
    EXPECT_FLOAT_EQ(armor->DamageResitance, 40.0f);
    EXPECT_FLOAT_EQ(armor->DamageThreshold, 2.0f);
    // The effect is stored as a number, and 3 reads as MetalImpact. Renumbering the enum would
    // change the meaning of existing files.
    EXPECT_EQ(armor->DamageFX, game::ParticleFXType::MetalImpact);
    EXPECT_TRUE(armor->ImmuneFlame);
}

// Keys and values are matched by position: key 4 takes the first value, so Onehand gets 0.8, and
// key 2 takes the empty object, so Twohand keeps the default of 1.
TEST(WeaponTables, TypeAndClassTablesReadTheirParallelLists) {
    test::TestWorld world;
    engine::JsonReader reader("config.json");
    game::WeaponTypeConfigMap types;
    engine::ReadJsonValue(engine::Json::parse(R"({"_keys": [4, 2], "_values": [
        {"AnimationConfig": {"WalkScale": 0.8}}, {}]})"),
                          types, reader);
    ASSERT_EQ(types.Count(), 2u);
    EXPECT_FLOAT_EQ(types.TryGet(game::WeaponType::Onehand)->AnimationConfig.WalkScale, 0.8f);
    EXPECT_FLOAT_EQ(types.TryGet(game::WeaponType::Twohand)->AnimationConfig.WalkScale, 1.0f);
    // A missing key gives a null pointer, so the lookups above may be dereferenced only because
    // those keys were read.
    EXPECT_EQ(types.TryGet(game::WeaponType::Melee), nullptr);
    // Reading a table must leave the shared default untouched.
    EXPECT_FLOAT_EQ(game::WeaponTypeConfig::Default().AnimationConfig.WalkScale, 1.0f);

    game::WeaponClassMap classes;
    engine::ReadJsonValue(engine::Json::parse(R"({"_keys": [5], "_values": [0.25]})"), classes, reader);
    EXPECT_FLOAT_EQ(*classes.TryGet(game::WeaponClass::Knife), 0.25f);
    EXPECT_TRUE(world.log().Errors().empty());
}

// A sway fade or distance of 0 would otherwise divide by zero and move the aim target to NaN.
struct SwayCase {
    float fade;
    float secondsSinceShot;
    float expectedFade;
    float distance;
    float swayDistance;
    float expectedDistanceFactor;
};

class AimSway : public testing::TestWithParam<SwayCase> {};

// Both results are ratios capped at 1, and a divisor of zero or below gives 1 without dividing.
TEST_P(AimSway, FadesAndShrinksWithoutDividingByZero) {
    const SwayCase& c = GetParam();
    game::AimSwipeConfig config;
    config.AimSwipeFade = c.fade;
    config.AimSwipeDistance = c.swayDistance;
    EXPECT_FLOAT_EQ(config.FadeAt(c.secondsSinceShot), c.expectedFade);
    EXPECT_FLOAT_EQ(config.DistanceFactor(c.distance), c.expectedDistanceFactor);
}

// In the first row 0.25/0.5 and 0.75/1.5 both give 0.5. In the second, 2/0.5 = 4 and 9/1.5 = 6 are
// capped to 1. The third would be 0/0, and the fourth has negative divisors; both give 1.
INSTANTIATE_TEST_SUITE_P(Cases, AimSway,
                         testing::Values(SwayCase{0.5f, 0.25f, 0.5f, 0.75f, 1.5f, 0.5f},
                                         SwayCase{0.5f, 2.0f, 1.0f, 9.0f, 1.5f, 1.0f},
                                         SwayCase{0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f},
                                         SwayCase{-1.0f, 0.1f, 1.0f, 0.2f, -2.0f, 1.0f}));

}  // namespace
