/*
 * Checks how a character kind turns into one particular character: body, health, hair, armour,
 * weapons, ammunition and loot, drawn from the level's seeded generator. The fixture authors a
 * kind, the spawn helpers copy it into a new character, and the draws are made when that character
 * starts, so a seed has to be set before Frame() and results read after it. The strictest tests
 * replay the draws by hand from the same seed, which makes their order part of what is tested.
 * Others call the weapon and sampling functions directly with a generator of their own.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterBackpackContainer.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/LootManager.h"
#include "game/characters/Lootable.h"
#include "game/characters/WeaponControl.h"
#include "game/core/HairStyle.h"
#include "game/core/TemplateBehavior.h"
#include "tests/game/characters/InventoryFixture.h"

namespace test {
namespace {

using game::EquipmentSlot;
using game::InventoryItemRef;

// What one character became, to compare two populations.
struct Drawn {
    game::Gender gender;
    float health;
    bool frenzy;
    float drunk;
    int hair, armor;
    std::string primary, secondary;
    int ammo;
    bool operator==(const Drawn&) const = default;
};

class CharacterTemplateTest : public InventoryFixture {
protected:
    CharacterTemplateTest() {
        vest =
            items.Add("b0000000-0000-0000-0000-000000000001", EquipmentSlot::Chest, game::ItemClass::Armor);
        pistol = items.Add(std::make_shared<TestWeapon>(), "b0000000-0000-0000-0000-000000000002",
                           EquipmentSlot::Secondary_Weapon, game::ItemClass::Weapon);
        pistol->clip = 6;
        pistol->ammo = {ammo};
        // The pistol's kind differs from the 1 that the rifle and the shotgun share. A secondary
        // weapon of the primary's kind is ruled out by this number, not by the slot: the pistol
        // and the shotgun use the same slot.
        pistol->kind = 2;
        shotgun = items.Add(std::make_shared<TestWeapon>(), "b0000000-0000-0000-0000-000000000003",
                            EquipmentSlot::Secondary_Weapon, game::ItemClass::Weapon);
        shotgun->kind = 1;
        // The shotgun's options still list ammunition, so a test that finds none given knows it
        // was this flag that held it back.
        shotgun->requireAmmo = false;
        rifle->kind = 1;
        for (const char* id :
             {"c0000000-0000-0000-0000-000000000001", "c0000000-0000-0000-0000-000000000002"}) {
            auto style = std::make_shared<game::HairStyle>();
            style->id = id;
            hairStyles.push_back(style);
        }
        kind.Gender = game::Gender::Any;
        kind.Health = {50.0f, 150.0f};
        kind.FrenzyRatio = 0.5f;
        kind.DrunkRatio = 0.5f;
        kind.HeadColliderRadius = 0.3f;
        kind.CharacterHairOptions = {Choice<game::CharacterHairOptions>(hairStyles[0], 1.0f),
                                     Choice<game::CharacterHairOptions>(hairStyles[1], 3.0f)};
        kind.CharacterArmorOptions = {Choice<game::CharacterArmorOptions>(jacket, 2.0f),
                                      Choice<game::CharacterArmorOptions>(vest, 2.0f)};
        // The lists are paired so that one secondary weapon is left whichever primary is drawn:
        // the rifle (kind 1) rules out the shotgun and leaves the pistol, the pistol (kind 2)
        // rules out itself and leaves the shotgun. The replay in the first test depends on this.
        kind.CharacterWeaponOptions = {Weapon(rifle, 1.0f), Weapon(pistol, 1.0f)};
        kind.CharacterWeaponOptionsSecondary = {Weapon(pistol, 1.0f), Weapon(shotgun, 2.0f)};
    }

    template <class Option, class T>
    static Option Choice(const std::shared_ptr<T>& item, float weight) {
        Option option;
        option.Item = item;
        option.weight = weight;
        return option;
    }
    // Gives the weapon two ammunition options for the same item with ranges that do not meet, 10
    // to 20 and 1 to 2, so a count from one cannot be mistaken for a count from the other.
    game::CharacterWeaponOptions Weapon(const std::shared_ptr<game::Item>& weapon, float weight) {
        auto option = Choice<game::CharacterWeaponOptions>(weapon, weight);
        option.Ammos = {Choice<game::CharacterItemOptions>(ammo, 1.0f),
                        Choice<game::CharacterItemOptions>(ammo, 1.0f)};
        option.Ammos[0].Count = {10, 20};
        option.Ammos[1].Count = {1, 2};
        return option;
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = world.Spawn(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    // A character with both bodies' models of every armour and hair style, and every weapon, that takes
    // `applied` as its kind when it starts.
    game::CharacterControl& Spawn(const std::string& name, const game::CharacterTemplate& applied) {
        engine::GameObject& object = world.Spawn(name);
        // Kept inactive while the parts are added, so that the character does not start before its
        // models, team, head collider and kind are in place.
        object.SetActive(false);
        // The same order as the kind's armour options, jacket then vest, so the index drawn from
        // the options equals the index of the model worn.
        for (const auto& armor : {jacket, vest}) {
            auto* model = Child(object, name + armor->id).AddComponent<game::ArmorControl>();
            model->Armor = armor;
            model->Gender = game::Gender::Any;
        }
        // Four models in all, and the hair index expected later counts them in this order: the
        // second style on a female body is 1 * 2 + 1 = 3. Swapping the two loops would break that
        // sum.
        for (const auto& style : hairStyles) {
            for (const game::Gender body : {game::Gender::Male, game::Gender::Female}) {
                engine::GameObject& model = Child(object, name + style->id);
                model.AddComponent<game::HairStyleControl>()->Gender = body;
                model.AddComponent<game::TemplateBehavior>()->Template = style;
            }
        }
        for (const std::shared_ptr<TestWeapon>& weapon : {rifle, pistol, shotgun}) {
            engine::GameObject& held = Child(object, name + weapon->id);
            held.AddComponent<game::TemplateBehavior>()->Template = weapon;
            held.AddComponent<game::WeaponControl>()->WeaponType =
                static_cast<game::WeaponType>(weapon->kind);
        }
        auto* head = Child(object, name + "Head").AddComponent<engine::SphereCollider>();
        auto& control = *object.AddComponent<game::CharacterControl>();
        control.StaticFields.Team = 1;
        control.Flags.IsAI = true;
        control.HeadCollider = head;
        // A copy, so a test may change `kind` for the next character without touching the ones
        // already made. The copy is shallow: items and tables behind its shared pointers stay
        // common to them.
        control.CharacterTemplate = std::make_shared<game::CharacterTemplate>(applied);
        object.SetActive(true);
        return control;
    }

    // Follows the model's template behaviour to the item it stands for. No weapon gives an empty
    // id, so having none can be compared like the rest.
    static std::string WeaponOf(const engine::Handle<game::WeaponControl>& weapon) {
        return weapon ? weapon->Template->Template->id : "";
    }
    static Drawn What(game::CharacterControl& c) {
        return {c.StaticFields.Gender,
                c.StaticFields.Health,
                c.StaticFlags.CanGoFrenzy,
                c.StaticFields.Drunk,
                c.StaticFields.HairStyle,
                c.Fields.Armor,
                WeaponOf(c.AIWeapon),
                WeaponOf(c.AIWeaponSecondary),
                c.Inventory->GetTotalItems(game::CharacterControl::currencyId) +
                    c.Inventory->GetTotalItems("a0000000-0000-0000-0000-000000000001")};
    }

    std::shared_ptr<game::Item> vest;
    std::shared_ptr<TestWeapon> pistol, shotgun;
    std::vector<std::shared_ptr<game::HairStyle>> hairStyles;
    game::CharacterTemplate kind;
};

TEST_F(CharacterTemplateTest, ApplyDrawsInItsFixedOrderFromTheLevelGenerator) {
    level->LevelRnd() = engine::SeededRandom(42);
    game::CharacterControl& character = Spawn("Bandit", kind);
    Frame();

    // The same draws, made by hand in the order the template makes them.
    engine::SeededRandom replay(42);
    // The draw is narrowed to float before it is compared. A double just above the limit may round
    // down onto it and count as female, so the replay has to round in the same place.
    const game::Gender gender =
        static_cast<float>(replay.NextDouble()) <= 0.35f ? game::Gender::Female : game::Gender::Male;
    // A draw of 0.5 gives 50 + 50 = 100, and 105 for a male body. The factor is applied after the
    // draw and takes no number of its own, so both bodies stay in step with the generator.
    float health = 50.0f + 100.0f * static_cast<float>(replay.NextDouble());
    if (gender == game::Gender::Male) health *= 1.05f;
    const bool frenzy = static_cast<float>(replay.NextDouble()) <= 0.5f;
    const float drunk = static_cast<float>(replay.NextDouble()) <= 0.5f ? 1.0f : 0.0f;
    const int hair = game::MathExtensions::Sample(kind.CharacterHairOptions, replay);
    const int armor = game::MathExtensions::Sample(kind.CharacterArmorOptions, replay);
    const int primary = game::MathExtensions::Sample(kind.CharacterWeaponOptions, replay);
    const auto& primaryAmmo = kind.CharacterWeaponOptions[primary].Ammos;
    const int ammoOption = game::MathExtensions::Sample(primaryAmmo, replay);
    int cartridges = replay.Range(primaryAmmo[ammoOption].Count.Min, primaryAmmo[ammoOption].Count.Max);
    // The secondary list less the primary's kind holds one weapon: given without a draw, its ammunition
    // drawn (and given only to the pistol, which needs it).
    const auto& secondaryOption = kind.CharacterWeaponOptionsSecondary[primary == 0 ? 0 : 1];
    const int secondaryAmmo = game::MathExtensions::Sample(secondaryOption.Ammos, replay);
    const int secondaryCartridges = replay.Range(secondaryOption.Ammos[secondaryAmmo].Count.Min,
                                                 secondaryOption.Ammos[secondaryAmmo].Count.Max);
    // The pistol's cartridges join the rifle's, since both weapons list the same ammunition item:
    // 12 and 2 make 14. With the shotgun the two draws above were made but their result is
    // dropped.
    if (primary == 0) cartridges += secondaryCartridges;

    EXPECT_EQ(character.StaticFields.Gender, gender);
    EXPECT_FLOAT_EQ(character.StaticFields.Health, health);
    EXPECT_FLOAT_EQ(character.StaticFields.MaxHealth, health);
    EXPECT_EQ(character.StaticFlags.CanGoFrenzy, frenzy);
    EXPECT_EQ(character.StaticFields.Drunk, drunk);
    // Each style has a male and a female model, in that order.
    EXPECT_EQ(character.StaticFields.HairStyle, hair * 2 + (gender == game::Gender::Female ? 1 : 0));
    EXPECT_EQ(character.Fields.Armor, armor);
    EXPECT_EQ(WeaponOf(character.AIWeapon), kind.CharacterWeaponOptions[primary].Item->id);
    EXPECT_EQ(WeaponOf(character.AIWeaponSecondary), secondaryOption.Item->id);
    EXPECT_EQ(character.Inventory->GetTotalItems(ammo->id), cartridges);
    EXPECT_FLOAT_EQ(static_cast<engine::SphereCollider*>(character.HeadCollider.Get())->radius(), 0.3f);
    // Nothing else was drawn.
    EXPECT_EQ(level->LevelRnd().NextDouble(), replay.NextDouble());
}

TEST_F(CharacterTemplateTest, TheSameSeedAndSpawnOrderGiveTheSameCharacters) {
    std::vector<Drawn> populations[2];
    // Both rounds share one world: the second six start while the first six are still there, so
    // the result may not depend on who else is present.
    for (auto& population : populations) {
        level->LevelRnd() = engine::SeededRandom(7);
        std::vector<game::CharacterControl*> spawned;
        for (int i = 0; i < 6; ++i)
            spawned.push_back(&Spawn("Bandit" + std::to_string(i), kind));
        // The six draw from one generator one after another, so the order of spawning decides who
        // gets which numbers.
        Frame();
        for (game::CharacterControl* character : spawned)
            population.push_back(What(*character));
    }
    EXPECT_EQ(populations[0], populations[1]);
    // Six characters of a kind that draws its body do not all come out alike.
    EXPECT_NE(std::count(populations[0].begin(), populations[0].end(), populations[0].front()), 6);
}

TEST_F(CharacterTemplateTest, AMaleBodyHasFivePercentMoreHealthAndAFleeingKindCanAlwaysGoFrenzied) {
    // Fixed values take chance out of the result: the health range 100 to 100 gives 100 whatever
    // is drawn, and 100 * 1.05 = 105. With a frenzy ratio of 0 it is CanFlee that makes the flag
    // true.
    kind.Gender = game::Gender::Male;
    kind.Health = {100.0f, 100.0f};
    kind.FrenzyRatio = 0.0f;
    kind.CanFlee = true;
    game::CharacterControl& character = Spawn("Brute", kind);
    Frame();
    EXPECT_FLOAT_EQ(character.StaticFields.Health, 105.0f);
    EXPECT_FLOAT_EQ(character.StaticFields.MaxHealth, 105.0f);
    EXPECT_TRUE(character.StaticFlags.CanGoFrenzy);
}

TEST_F(CharacterTemplateTest, ASecondaryListOfThePrimarysKindOnlyGivesNoSecondaryWeapon) {
    kind.CharacterWeaponOptions = {Weapon(rifle, 1.0f)};
    kind.CharacterWeaponOptionsSecondary = {Weapon(shotgun, 1.0f)};
    game::CharacterControl& character = Spawn("Hunter", kind);
    Frame();
    EXPECT_EQ(WeaponOf(character.AIWeapon), rifle->id);
    EXPECT_FALSE(character.AIWeaponSecondary);
    // With the check on distinct kinds turned off, the same two lists do give the shotgun. The
    // first character is not affected, having its own copy of the kind.
    kind.UniqueueWeaponTypesSet = false;
    game::CharacterControl& other = Spawn("Hoarder", kind);
    Frame();
    EXPECT_EQ(WeaponOf(other.AIWeaponSecondary), shotgun->id);
}

TEST_F(CharacterTemplateTest, OneOptionIsTakenWithoutADraw) {
    engine::SeededRandom rnd(3);
    engine::SeededRandom untouched(3);
    // The weight is 0, so a weighted choice could not reach this option; being alone is enough for
    // it to be taken.
    const std::vector<game::CharacterArmorOptions> one = {Choice<game::CharacterArmorOptions>(vest, 0.0f)};
    // Compares addresses: the result points into the caller's list, which has to live as long as
    // the pointer is used.
    EXPECT_EQ(game::CharacterTemplate::SampleTemplate(std::span(one), rnd), &one.front());
    EXPECT_EQ(game::CharacterTemplate::SampleTemplate(std::span<const game::CharacterArmorOptions>(), rnd),
              nullptr);
    EXPECT_EQ(rnd.NextDouble(), untouched.NextDouble());
}

TEST_F(CharacterTemplateTest, AWeaponAlreadyHeldIsNotGivenAgain) {
    game::CharacterControl& character = Spawn("Looter", game::CharacterTemplate());
    Frame();
    ASSERT_TRUE(character.Inventory->Add(Entry(rifle, 1)));
    const std::vector<game::CharacterWeaponOptions> options = {Weapon(rifle, 1.0f)};
    engine::SeededRandom rnd(1);
    // Null tells the caller that nothing was given; the count after it shows that the refusal left
    // the held weapon alone.
    EXPECT_EQ(kind.ApplyWeapon(character, options, -1, rnd), nullptr);
    EXPECT_EQ(character.Inventory->GetTotalItems(rifle->id), 1);
}

TEST_F(CharacterTemplateTest, AmmunitionIsDrawnInItsRangeAndTheListStackIsEquipped) {
    game::CharacterControl& character = Spawn("Gunner", game::CharacterTemplate());
    Frame();
    const InventoryItemRef held = Entry(ammo, 4);
    ASSERT_TRUE(character.Inventory->Add(held));
    auto option = Weapon(rifle, 1.0f);
    // Keeps the first option, 10 to 20, and drops the one of 1 to 2, so the bounds below hold for
    // whichever number is drawn.
    option.Ammos.resize(1);
    const std::vector<game::CharacterWeaponOptions> options = {option};
    engine::SeededRandom rnd(11);
    ASSERT_NE(kind.ApplyWeapon(character, options, -1, rnd), nullptr);
    const int given = character.Inventory->GetTotalItems(ammo->id) - 4;
    EXPECT_GE(given, 10);
    EXPECT_LE(given, 20);
    // The cartridges went into the stack already held; that stack is what the slot holds.
    EXPECT_EQ(character.Inventory->Equipment().Item(EquipmentSlot::Ammo), held);
    const InventoryItemRef gun = character.Inventory->Equipment().Item(EquipmentSlot::Main_Weapon);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Charges, rifle->clip);
}

TEST_F(CharacterTemplateTest, ARangeAuthoredUpsideDownGivesItsLowerEndAndStaysAsAuthored) {
    game::CharacterControl& character = Spawn("Gunner", game::CharacterTemplate());
    Frame();
    auto option = Weapon(pistol, 1.0f);
    option.Ammos.resize(1);
    option.Ammos[0].Count = {15, 5};
    const std::vector<game::CharacterWeaponOptions> options = {option};
    engine::SeededRandom rnd(5);
    ASSERT_NE(kind.ApplyWeapon(character, options, -1, rnd), nullptr);
    // 15 is the authored Min: the smaller Max is disregarded, and no number between 5 and 15 comes
    // out.
    EXPECT_EQ(character.Inventory->GetTotalItems(ammo->id), 15);
    // The bounds are put right for the draw alone and not written back to the authored option.
    EXPECT_EQ(options[0].Ammos[0].Count.Max, 5);
}

TEST_F(CharacterTemplateTest, AWeaponWithoutAmmunitionGetsNone) {
    game::CharacterControl& character = Spawn("Brawler", game::CharacterTemplate());
    Frame();
    const std::vector<game::CharacterWeaponOptions> options = {Weapon(shotgun, 1.0f)};
    engine::SeededRandom rnd(5);
    ASSERT_NE(kind.ApplyWeapon(character, options, -1, rnd), nullptr);
    EXPECT_EQ(character.Inventory->GetTotalItems(ammo->id), 0);
    EXPECT_EQ(character.Inventory->Equipment().Item(EquipmentSlot::Ammo), nullptr);
}

TEST_F(CharacterTemplateTest, ABodyOfEitherKindIsFemaleUpToThirtyFivePercent) {
    EXPECT_EQ(game::CharacterTemplate::BodyFor(0.0f), game::Gender::Female);
    EXPECT_EQ(game::CharacterTemplate::BodyFor(0.35f), game::Gender::Female);
    EXPECT_EQ(game::CharacterTemplate::BodyFor(0.36f), game::Gender::Male);
    // The closest float above 0.35 is already male, so the limit itself belongs to the female side
    // and nothing beyond it does.
    EXPECT_EQ(game::CharacterTemplate::BodyFor(std::nextafter(0.35f, 1.0f)), game::Gender::Male);
}

// A kind whose body holds a container: its table rolls into the inventory right after the body is drawn.
class CharacterTemplateLootTest : public CharacterTemplateTest {
protected:
    CharacterTemplateLootTest() {
        world.Spawn<game::LootManager>("LootManager");
        table->Constant = true;
        table->ToInventory = true;
        game::LootItem row;
        row.Item = bandage;
        row.Chance = 1.0f;
        row.Count = {1, 9};
        table->LootList = {row};
        kind.LootTemplate = table;
        // Without weapons no ammunition is handed out, so what the tests count in the inventory
        // comes from the table.
        kind.CharacterWeaponOptions.clear();
        kind.CharacterWeaponOptionsSecondary.clear();
    }

    // Builds a character with a child that holds a lootable container. It takes `kind` as it
    // stands at the call, so two calls can make characters with different settings.
    game::CharacterControl& SpawnWithBody(const std::string& name, bool backpack) {
        engine::GameObject& object = world.Spawn(name);
        object.SetActive(false);
        engine::GameObject& body = Child(object, name + "Loot");
        body.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        body.AddComponent<game::Lootable>();
        body.SetActive(false);
        if (backpack) Child(object, name + "Backpack").AddComponent<game::CharacterBackpackContainer>();
        auto& control = *object.AddComponent<game::CharacterControl>();
        control.StaticFields.Team = 1;
        control.Flags.IsAI = true;
        control.CharacterTemplate = std::make_shared<game::CharacterTemplate>(kind);
        object.SetActive(true);
        return control;
    }

    std::shared_ptr<game::LootTemplate> table = std::make_shared<game::LootTemplate>();
};

TEST_F(CharacterTemplateLootTest, AnInventoryTableIsRolledBetweenTheBodyAndTheHealth) {
    level->LevelRnd() = engine::SeededRandom(17);
    game::CharacterControl& character = SpawnWithBody("Raider", false);
    Frame();

    engine::SeededRandom replay(17);
    const game::Gender gender = game::CharacterTemplate::BodyFor(static_cast<float>(replay.NextDouble()));
    // The table's roll takes its number here. Were it made after the health, the bandages and the
    // health would each be drawn from the other's number and no longer match the replay.
    const int bandages = replay.Range(1, 9);
    float health = 50.0f + 100.0f * static_cast<float>(replay.NextDouble());
    if (gender == game::Gender::Male) health *= 1.05f;

    ASSERT_NE(character.Loot.Get(), nullptr);
    EXPECT_EQ(character.Loot->Loot, table);
    EXPECT_TRUE(character.Loot->IsLootInitialized);
    // The rolled items went to the inventory, so the container counts as initialised yet holds
    // nothing; they must not turn up in both places.
    EXPECT_TRUE(character.Loot->LootTable.empty());
    EXPECT_EQ(character.Inventory->GetTotalItems(bandage->id), bandages);
    EXPECT_FLOAT_EQ(character.StaticFields.Health, health);
}

TEST_F(CharacterTemplateLootTest, ABodyTableStaysUnrolledUntilLootedAndTheBackpackFollowsTheKind) {
    // The table is shared by pointer, so this reaches both characters. HideBackpack below lies in
    // the copied kind and therefore applies to the second character alone.
    table->ToInventory = false;
    game::CharacterControl& shown = SpawnWithBody("Walker", true);
    kind.HideBackpack = true;
    game::CharacterControl& hidden = SpawnWithBody("Crawler", true);
    Frame();
    EXPECT_FALSE(shown.Loot->IsLootInitialized);
    EXPECT_EQ(shown.Inventory->GetTotalItems(bandage->id), 0);
    EXPECT_TRUE(shown.CharacterBackpackContainer->gameObject().activeSelf());
    EXPECT_FALSE(hidden.CharacterBackpackContainer->gameObject().activeSelf());
}

TEST_F(CharacterTemplateLootTest, TheSameSeedAndSpawnOrderGiveTheSameLoot) {
    table->Constant = false;
    table->TotalItems = {1, 3};
    game::LootItem other = table->LootList.front();
    other.Item = ammo;
    other.Chance = 3.0f;
    other.Count = {5, 30};
    table->LootList.push_back(other);
    std::vector<int> populations[2];
    for (auto& population : populations) {
        // The level's generator and the engine's global one are both put back to a known seed, so
        // a roll that uses either repeats.
        level->LevelRnd() = engine::SeededRandom(8);
        engine::Random::InitState(8);
        std::vector<game::CharacterControl*> spawned;
        for (int i = 0; i < 5; ++i)
            spawned.push_back(&SpawnWithBody("Bandit" + std::to_string(i), false));
        Frame();
        for (game::CharacterControl* character : spawned) {
            population.push_back(character->Inventory->GetTotalItems(bandage->id));
            population.push_back(character->Inventory->GetTotalItems(ammo->id));
        }
    }
    EXPECT_EQ(populations[0], populations[1]);
}

}  // namespace
}  // namespace test
