/*
 * Tests the time windows in which a character is alarmed or surprised, and how an alarm raised by
 * one character spreads to those around it. The windows are stored as absolute game times, so each
 * test keeps the time returned by Frame and compares the stored start and end with that time plus
 * the delay and duration it passed in. SetUp gives every test a started, player-controlled shooter
 * of team 0 at the origin.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/characters/CharacterFixture.h"

namespace {

class AlarmTest : public test::CharacterFixture {
protected:
    void SetUp() override {
        shooter = &MakeCharacter("Shooter", 0, false);
        // This frame runs the shooter's start, and `now` stays the game time until a test steps
        // another frame.
        now = Frame();
    }
    game::CharacterControl* shooter = nullptr;
    float now = 0.0f;
};

TEST_F(AlarmTest, ARepeatedAlarmKeepsItsStartAndPushesItsEnd) {
    shooter->SetAlarm(0.2f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(shooter->Timings.alarmDelay, now + 0.2f);
    EXPECT_FLOAT_EQ(shooter->Timings.alarmTime, now + 1.2f);
    const float later = Frame(0.5f);
    shooter->SetAlarm(0.2f, 3.0f, 3.0f);
    EXPECT_FLOAT_EQ(shooter->Timings.alarmDelay, now + 0.2f);
    // The end is counted afresh from the second call: 0.2 of delay plus 3 of duration after
    // `later`, while the start above still belongs to the first call.
    EXPECT_FLOAT_EQ(shooter->Timings.alarmTime, later + 3.2f);
    EXPECT_TRUE(shooter->IsAlarmed());
}

TEST_F(AlarmTest, AnAlarmEndsASurpriseAndALaterSurpriseOpensANewWindow) {
    game::CharacterControl& bystander = MakeCharacter("Bystander", 0, true);
    shooter->SetSurprised(0.0f, 2.0f, 2.0f, &bystander);
    const float surprisedAt = Frame();
    EXPECT_TRUE(shooter->IsSurprised());
    EXPECT_EQ(shooter->Fields.attraction.Get(), &bystander);
    shooter->SetAlarm(0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(shooter->IsSurprised());
    const float again = Frame();
    shooter->SetSurprised(0.1f, 1.0f, 1.0f, &bystander);
    // A start kept from the first surprise would lie at `now`, since that one had no delay; the
    // new start is counted from `again`.
    EXPECT_FLOAT_EQ(shooter->Timings.surpriseDelay, again + 0.1f);
    EXPECT_GT(again, surprisedAt);
}

TEST_F(AlarmTest, ASurpriseFromItselfChangesNothing) {
    shooter->SetSurprised(0.0f, 1.0f, 2.0f, shooter);
    EXPECT_EQ(shooter->Timings.surpriseTime, 0.0f);
    EXPECT_FALSE(shooter->Fields.attraction);
}

TEST_F(AlarmTest, ResetAlarmClearsOnlyAnEndedWindow) {
    shooter->Timings.alarmTime = now + 1.0f;
    shooter->ResetAlarm();
    EXPECT_EQ(shooter->Timings.alarmTime, now + 1.0f);
    // The loop runs until the time is strictly past the end. With steps of 0.25 the fourth lands
    // on about now + 1.0, and `<=` asks for one more if it is exactly there.
    while (engine::Time::time() <= now + 1.0f)
        Frame(0.25f);
    shooter->ResetAlarm();
    EXPECT_EQ(shooter->Timings.alarmTime, 0.0f);
}

TEST_F(AlarmTest, AFiringShooterAlertsHostilesAndSurprisesFriendsByDistance) {
    game::CharacterControl& hostile = MakeCharacter("Hostile", 1, true, {1.0f, 0.0f, 0.0f});
    game::CharacterControl& near = MakeCharacter("Near", 0, true, {0.0f, 0.0f, 1.0f});
    game::CharacterControl& far = MakeCharacter("Far", 0, true, {0.0f, 0.0f, 10.0f});
    far.transform().SetForward({0.0f, 0.0f, -1.0f});  // faces the shooter
    game::CharacterControl& outOfReach = MakeCharacter("OutOfReach", 1, true, {0.0f, 0.0f, 15.0f});
    const float t = Frame();
    shooter->AiControl->UpdateManaged();
    shooter->AlarmEnemies(12.0f);

    EXPECT_EQ(hostile.Timings.lastAlert, t);
    EXPECT_FALSE(hostile.IsSurprised());
    EXPECT_EQ(outOfReach.Timings.lastAlert, 0.0f);
    // The delay grows with the square of the distance, times a factor between 0.05 and 0.1: at 1 m
    // that gives 0.05 to 0.1 s. The small margins absorb float rounding.
    EXPECT_GE(near.Timings.surpriseDelay, t + 1.0f * 0.05f - 1e-5f);
    EXPECT_LE(near.Timings.surpriseDelay, t + 1.0f * 0.1f + 1e-5f);
    EXPECT_EQ(near.Fields.attraction.Get(), shooter);
    EXPECT_GE(far.Timings.surpriseDelay, t + 100.0f * 0.05f - 1e-3f);  // seen 10 m away: 5 to 10 s later
    EXPECT_LE(far.Timings.surpriseDelay, t + 100.0f * 0.1f + 1e-3f);
    EXPECT_EQ(shooter->Timings.surpriseTime, 0.0f);  // itself: a surprise from itself changes nothing
}

TEST_F(AlarmTest, TheAggroRangeResizesTheAISphere) {
    engine::SphereCollider* sphere = shooter->AiControl->gameObject().AddComponent<engine::SphereCollider>();
    // The fixture's AI child comes without a sphere, so one is attached by hand for the range to
    // act on.
    shooter->AiControl->SelfCollider = sphere;
    shooter->SetAggroRange(35.0f);
    EXPECT_EQ(shooter->Fields.AggroRange, 35.0f);
    EXPECT_EQ(sphere->radius(), 35.0f);
}

}  // namespace
