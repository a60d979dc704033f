/*
 * Checks what the display writes and shows: the health, clock and ammunition texts, the notices,
 * the use bar, the open screens and the round's result label. The first suites call the HudTexts
 * functions on their own with tables of values. The others bind the display to a hero, change the
 * hero, its equipment or the level state, and run frames, because the labels and buttons are
 * refreshed from that state during a frame. Notices are different: they appear in the call that
 * adds the item.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/CharacterProfile.h"
#include "game/core/Provider.h"
#include "game/ui/HudTexts.h"
#include "game/ui/IHudLevel.h"
#include "platform/widgets/ProgressBar.h"
#include "tests/game/ui/HUDFixture.h"

namespace test {
namespace {

using game::HudTexts;
using testing::HasSubstr;

struct HealthText {
    float percent;
    const char* text;
};
class HudHealthText : public testing::TestWithParam<HealthText> {};

TEST_P(HudHealthText, RoundsHalvesToEven) {
    EXPECT_EQ(HudTexts::Health(GetParam().percent), GetParam().text);
}

// 57.5 goes up to 58 but 56.5 goes down to 56, as a half goes to the even neighbour. Rounding
// halves up would give 57 for the second.
INSTANTIATE_TEST_SUITE_P(HudTexts, HudHealthText,
                         testing::Values(HealthText{57.5f, "58%"}, HealthText{56.5f, "56%"},
                                         HealthText{100.0f, "100%"}, HealthText{0.4f, "0%"},
                                         HealthText{33.3333f, "33%"}));

struct ClockText {
    double hours;
    const char* text;
};
class HudClockText : public testing::TestWithParam<ClockText> {};

// The day turns at midnight, not at noon: whole days counted from 1.
TEST_P(HudClockText, CountsWholeDaysFromOne) {
    // The table is written in hours and the time span takes seconds, hence the factor of 3600.
    EXPECT_EQ(HudTexts::Clock(game::TimeSpan(GetParam().hours * 3600.0)), GetParam().text);
}

// Minutes are cut off and not rounded: 23.999 hours is 23:59.94 and must not jump to the next day.
// 999 full days give day 1,000, with a separator, as counting starts at 1. A negative time is held
// at the start of day 1.
INSTANTIATE_TEST_SUITE_P(HudTexts, HudClockText,
                         testing::Values(ClockText{12.0, "Day 1 12:00"},
                                         ClockText{11.0 + 59.0 / 60.0, "Day 1 11:59"},
                                         ClockText{24.0 + 5.0 / 60.0, "Day 2 00:05"},
                                         ClockText{0.0, "Day 1 00:00"}, ClockText{23.999, "Day 1 23:59"},
                                         ClockText{999.0 * 24.0, "Day 1,000 00:00"},
                                         ClockText{-3.0, "Day 1 00:00"}));

struct AmmoText {
    // Together these choose the form of the text: the count alone, loaded over reserve, or the
    // infinity sign.
    bool ownStack, hasWeaponEntry;
    int loaded, reserve;
    const char* text;
};
class HudAmmoText : public testing::TestWithParam<AmmoText> {};

TEST_P(HudAmmoText, ShowsTheCountAloneForAnOwnStackAndInfinityWithoutAReserve) {
    const AmmoText& c = GetParam();
    EXPECT_EQ(HudTexts::Ammunition(c.ownStack, c.hasWeaponEntry, c.loaded, c.reserve), c.text);
}

// A reserve of 0 is still written as a number, while -1 stands for no reserve at all and gives
// infinity even with 5 loaded. An own stack shows only its count, so 3 and 3 give "3", but without
// a weapon entry it too becomes infinity.
INSTANTIATE_TEST_SUITE_P(HudTexts, HudAmmoText,
                         testing::Values(AmmoText{false, true, 10, 40, "10 / <size=75%><voffset=0.25em>40"},
                                         AmmoText{false, true, 0, 0, "0 / <size=75%><voffset=0.25em>0"},
                                         AmmoText{true, true, 3, 3, "3"}, AmmoText{true, false, 0, 0, "∞"},
                                         AmmoText{false, true, 5, -1, "∞"},
                                         AmmoText{false, false, 0, -1, "∞"}));

// The display bound to a player: a state of the player and what the labels and buttons show.
class HudDisplay : public HUDControllerTest {
protected:
    HudDisplay() {
        // The button needs no handler here, as these tests only look at whether it is shown.
        hud->inventoryButton = &AddButton("Inventory", [] {});
        hud->playerHud = &world.Spawn("PlayerHud");
    }
    bool Shown(const engine::Handle<engine::Button>& button) const {
        return button->gameObject().activeSelf();
    }
    std::string HP() const { return hud->HP->text(); }
};

struct DisplayCase {
    const char* name;
    // Changes one thing on a hero that is otherwise healthy at 80 of 100, so the expected values
    // differ from the Healthy row for that reason alone.
    std::function<void(CharacterControl&)> state;
    const char* hp;
    bool inventory;  // the inventory and crafting buttons
    bool field;      // the weapon slot button and the ammunition label
};
class HudDisplayStates : public HudDisplay, public testing::WithParamInterface<DisplayCase> {};

TEST_P(HudDisplayStates, FollowThePlayer) {
    CharacterControl& hero = Hero();
    hero.CharacterProfile = std::make_shared<game::CharacterProfile>();
    hero.StaticFields.MaxHealth = 100.0f;
    hero.StaticFields.Health = 80.0f;
    // The case is applied after the defaults, since it overwrites some of them.
    GetParam().state(hero);
    Frame();
    EXPECT_EQ(HP(), GetParam().hp);
    EXPECT_EQ(Shown(hud->inventoryButton), GetParam().inventory);
    EXPECT_EQ(Shown(hud->weaponSlotButton), GetParam().field);
    EXPECT_EQ(hud->Ammo->gameObject().activeSelf(), GetParam().field);
}

// The three kinds of death all read DEAD and hide the inventory button, but only the permanent one
// also takes away the slot button and the ammunition label. A maximum health of 0 must give 0% and
// not the result of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    States, HudDisplayStates,
    testing::Values(
        DisplayCase{"Healthy", [](CharacterControl&) {}, "80%", true, true},
        DisplayCase{"HalfUp", [](CharacterControl& c) { c.StaticFields.Health = 57.5f; }, "58%", true, true},
        DisplayCase{"HalfDown", [](CharacterControl& c) { c.StaticFields.Health = 56.5f; }, "56%", true,
                    true},
        DisplayCase{"Dead", [](CharacterControl& c) { c.Flags.IsDead = true; }, "DEAD", false, true},
        DisplayCase{"MapDead", [](CharacterControl& c) { c.CharacterProfile->WorldMap.IsDead = true; },
                    "DEAD", false, true},
        DisplayCase{"PermanentlyDead",
                    [](CharacterControl& c) { c.CharacterProfile->IsPermanentDeath = true; }, "DEAD", false,
                    false},
        DisplayCase{"NoMaxHealth", [](CharacterControl& c) { c.StaticFields.MaxHealth = 0.0f; }, "0%", true,
                    true}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST_F(HudDisplay, AfterRevivalThePercentageIsWrittenAgain) {
    CharacterControl& hero = Hero();
    hero.StaticFields.Health = hero.StaticFields.MaxHealth;
    Frame();
    EXPECT_EQ(HP(), "100%");
    hero.Flags.IsDead = true;
    Frame();
    EXPECT_EQ(HP(), "DEAD");
    // The health is the same before and after the death. A label rewritten only when the number
    // changes would therefore go on saying DEAD.
    hero.Flags.IsDead = false;
    Frame();
    EXPECT_EQ(HP(), "100%");
}

TEST_F(HudDisplay, TheClockReadsTheLevelsWorldTime) {
    Hero();
    // 36.5 hours are one whole day and 12.5 hours, which makes it half past twelve on day 2.
    Sandbox().State().Clock = game::TimeSpan(36.5 * 3600.0);
    Frame();
    EXPECT_EQ(hud->Clock->text(), "Day 2 12:30");
}

TEST_F(HudDisplay, AmmunitionShowsLoadedOverReserveAndFollowsTheCounts) {
    CharacterControl& hero = Hero();
    hero.SetCurrentWeaponSlot(EquipmentSlot::Main_Weapon);
    Wait(0.3f);
    // The weapon must really be in hand by now, or the ammunition texts below would be about
    // something else.
    ASSERT_EQ(hero.Weapon.Get(), &At(hero, 2));
    EXPECT_EQ(hud->Ammo->text(), "10 / <size=75%><voffset=0.25em>40");
    // The loaded rounds are the charges of the weapon's entry, and the reserve is the count of the
    // entry in the ammunition slot. Both are changed, so each side of the text is seen to follow
    // its own source.
    hero.Inventory->Equipment().Item(EquipmentSlot::Main_Weapon)->Charges = 30;
    hero.Inventory->Equipment().Item(EquipmentSlot::Ammo)->Count = 20;
    Frame();
    EXPECT_EQ(hud->Ammo->text(), "30 / <size=75%><voffset=0.25em>20");
    EXPECT_EQ(hud->Ammo->color, hud->ColorDefault);
}

TEST_F(HudDisplay, AWeaponFiringItsOwnStackShowsTheCountAndOneWithoutMagazineOrAmmunitionInfinity) {
    CharacterControl& hero = Hero();
    hero.SetCurrentWeaponSlot(EquipmentSlot::Main_Weapon);
    Wait(0.3f);
    game::CharacterEquipment& equipment = hero.Inventory->Equipment();
    const game::InventoryItemRef own = equipment.Item(EquipmentSlot::Main_Weapon);
    // The same entry now sits in both slots, which is how the display recognises a weapon that
    // fires its own stack.
    equipment.SetItem(EquipmentSlot::Ammo, own);
    Frame();
    EXPECT_EQ(hud->Ammo->text(), std::to_string(own->Count));

    // Both have to go: no magazine and an empty ammunition slot together give the infinity sign.
    carbine->Clip = 0;
    equipment.SetItem(EquipmentSlot::Ammo, nullptr);
    Frame();
    EXPECT_EQ(hud->Ammo->text(), "∞");
}

TEST_F(HudDisplay, OutOfAmmunitionTheLabelBlinksAndWithAmmunitionItStaysPlain) {
    CharacterControl& hero = Hero();
    hero.SetCurrentWeaponSlot(EquipmentSlot::Main_Weapon);
    Wait(0.3f);
    hero.Inventory->Equipment().Item(EquipmentSlot::Ammo)->Count = 0;
    // Each starts at the opposite end of the range, so the first frame's reading replaces it. The
    // blink is proved by alphas on both sides of 0.5 within twelve frames, without relying on its
    // exact phase.
    float lowest = 1.0f, highest = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        Frame();
        lowest = std::min(lowest, hud->Ammo->color.a);
        highest = std::max(highest, hud->Ammo->color.a);
    }
    EXPECT_LT(lowest, 0.5f);
    EXPECT_GT(highest, 0.5f);

    hero.Inventory->Equipment().Item(EquipmentSlot::Ammo)->Count = 5;
    Frame();
    EXPECT_EQ(hud->Ammo->color, hud->ColorDefault);
}

TEST_F(HudDisplay, WithoutAWeaponTheFireButtonHidesAndTheLabelEmpties) {
    CharacterControl& hero = Hero();
    hero.Fields.Weapon = -1;
    Frame();
    Frame();
    EXPECT_FALSE(Shown(hud->fireButton));
    EXPECT_EQ(hud->Ammo->text(), "");
}

TEST_F(HudDisplay, FiveItemsInOneFrameShowFiveNoticesWithOneSound) {
    CharacterControl& hero = Hero();
    // Raised well above five, so that no notice is pushed out before they are counted.
    hud->Notifications->maxNotifications = 20;
    // Equipping the hero may already have left notices, so only the difference is compared.
    const int before = hud->Notifications->count();
    for (const auto& item : {ammo, bandage, jacket, shells, money}) {
        item->DisplayName = "Item " + item->id.substr(0, 2);
        hero.Inventory->Add(item->ToInventory(2), 2);
    }
    EXPECT_EQ(hud->Notifications->count() - before, 5);
    EXPECT_EQ(hud->Notifications->at(0)->title, "<color=#80FF00>+2</color> Item 5a");
    // No frame is run between the five adds, so the frame recorded with them is still the current
    // one.
    EXPECT_EQ(hud->ChangePerFrameFrame, engine::Time::FrameCount());
}

TEST_F(HudDisplay, AFullStackIsNoticedAndAnEmptyAddIsNot) {
    CharacterControl& hero = Hero();
    const int before = hud->Notifications->count();
    hero.Inventory->Add(money->ToInventory(0), 0);
    EXPECT_EQ(hud->Notifications->count(), before);
    jacket->DisplayName = "Jacket";
    hud->InventoryFull(jacket->ToInventory(1));
    ASSERT_EQ(hud->Notifications->count(), before + 1);
    // The newest notice stands at index 0. It has the word Full where an add has its amount.
    EXPECT_EQ(hud->Notifications->at(0)->title, "<color=#80FF00>Full</color> Jacket");
    EXPECT_EQ(hud->Notifications->at(0)->icon, nullptr);
}

TEST_F(HudDisplay, AnOpenScreenTakesTheInputAndHidesThePlayControls) {
    Hero();
    EXPECT_TRUE(hud->playerHud->activeSelf());
    hud->ToggleInventory(nullptr);
    Frame();
    EXPECT_TRUE(hud->IsInputControlTaken());
    EXPECT_TRUE(hud->AllowUseInventory);
    EXPECT_FALSE(hud->playerHud->activeSelf());
    // One screen closes and the other opens before the next frame. The input has to stay taken,
    // while the use of inventory items is allowed only with the inventory screen.
    hud->ToggleInventory(nullptr);
    hud->ToggleCrafting(nullptr);
    Frame();
    EXPECT_TRUE(hud->IsInputControlTaken());
    EXPECT_FALSE(hud->AllowUseInventory);
    hud->ToggleCrafting(nullptr);
    Frame();
    EXPECT_FALSE(hud->IsInputControlTaken());
    EXPECT_TRUE(hud->playerHud->activeSelf());
}

TEST_F(HudDisplay, TheUseBarFollowsATimedUse) {
    CharacterControl& hero = Hero();
    engine::GameObject& holder = world.Spawn("Bars");
    hud->UseProgressBar = &platform::ProgressBar::Create(&holder.transform(), "Use", {0, 0}, {1, 1});
    Frame();
    EXPECT_FALSE(hud->UseProgressBar->gameObject().activeSelf());
    hero.Timings.useStartTime = engine::Time::time();
    hero.Timings.useEndTime = engine::Time::time() + 2.0f;
    // One of the two seconds has passed, so the bar stands near 50, with some room for the length
    // of a frame. The later wait brings the total to 2.1 s, past the end, and the bar hides.
    Wait(1.0f);
    EXPECT_TRUE(hud->UseProgressBar->gameObject().activeSelf());
    EXPECT_NEAR(hud->UseProgressBar->percent(), 50.0f, 3.0f);
    Wait(1.1f);
    EXPECT_FALSE(hud->UseProgressBar->gameObject().activeSelf());
}

TEST_F(HudDisplay, LootPressesWaitHalfASecond) {
    CharacterControl& hero = Hero();
    hud->OnLoot();
    EXPECT_TRUE(hero.Flags.LootEvent);
    // Cleared by hand, so that the next check sees only what the next press does.
    hero.Flags.LootEvent = false;
    Wait(0.3f);
    hud->OnLoot();
    EXPECT_FALSE(hero.Flags.LootEvent);
    // This press comes 0.6 s after the accepted one but only 0.3 s after the refused one. It
    // counts, so a refused press must not start the wait again.
    Wait(0.3f);
    hud->OnLoot();
    EXPECT_TRUE(hero.Flags.LootEvent);
}

TEST_F(HudDisplay, TheResultLabelShowsOnceARoundAndOnlyShowingUsesThatUp) {
    Hero();
    LevelSideStub& side = world.Spawn<LevelSideStub>("LevelSide");
    engine::GameObject& label = world.Spawn<engine::Text>("StatusLabel").gameObject();
    label.GetComponent<engine::Text>()->SetText("AREA CLEARED");
    side.label = &label;
    game::LevelState& round = Sandbox().State();

    // A label left shown (the end screen's, after a revival) is hidden without using the round's showing.
    Frame();
    EXPECT_FALSE(label.activeSelf());
    // Hiding a label that was left over must not mark the round as shown, or the real result would
    // not appear later.
    EXPECT_FALSE(round.IsStatusShown);

    // The level side now asks for the label, and this showing is the one that sets the round's
    // flag and writes the log line.
    side.visible = true;
    Frame();
    EXPECT_TRUE(label.activeSelf());
    EXPECT_TRUE(round.IsStatusShown);
    EXPECT_THAT(world.log().Infos(), testing::Contains(HasSubstr("result 'AREA CLEARED' is shown")));

    side.visible = false;
    Frame();
    EXPECT_TRUE(label.activeSelf());  // once shown, the label is its animator's to hide
}

}  // namespace
}  // namespace test
