/*
 * Checks that FadeAlpha moves the alpha of a canvas group, an image or a world label over a set
 * time, and that UIElementController shows and hides a panel through it. The fixture puts group,
 * fader and switch on one object and runs one step before a test begins. Tests start a fade
 * directly or through SetVisible, then step the world, because the alpha moves during steps and
 * not in the call. The last tests build their own world for the other fade targets and for reading
 * a fader from JSON.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/FadeAlpha.h"
#include "game/ui/UIElementController.h"
#include "game/ui/UiRegistration.h"
#include "tests/support/TestWorld.h"

namespace {

using game::ActivateFlag;

// A panel whose canvas group is faded over 0.5 s each way, and the show-and-hide switch on it.
class CanvasGroupFade : public testing::Test {
protected:
    CanvasGroupFade() {
        engine::GameObject& object = world.Spawn("Panel");
        group = object.AddComponent<engine::CanvasGroup>();
        fader = object.AddComponent<game::FadeAlpha>();
        fader->FadeType = game::FadeAlphaType::CanvasGroup;
        fader->FadeInTime = fader->FadeOutTime = 0.5f;
        panel = object.AddComponent<game::UIElementController>();
        world.Step();
    }
    engine::GameObject& object() { return group->gameObject(); }

    test::TestWorld world;
    engine::CanvasGroup* group = nullptr;
    game::FadeAlpha* fader = nullptr;
    game::UIElementController* panel = nullptr;
};

TEST_F(CanvasGroupFade, AFadeOutReachesZeroAtItsLengthAndEndsAFrameLater) {
    int ended = 0;
    constexpr float kStep = 1.0f / 64.0f;  // 32 steps make the 0.5 s exactly
    fader->Fade(
        false, {}, [&] { ++ended; }, 0.0f, ActivateFlag::Disable);
    // 31 steps come to 31/64 = 0.484 s, just short of the end, and the next one lands on 0.5 s. As
    // 1/64 is a power of two, the sum carries no rounding error that could shift the end by a
    // frame.
    world.Steps(31, kStep);
    EXPECT_GT(group->alpha, 0.0f);
    world.Step(kStep);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(object().activeSelf());
    EXPECT_EQ(ended, 0);
    // The frame that reaches zero still leaves the object active; the callback and the
    // deactivation both come with this extra step.
    world.Step(kStep);
    EXPECT_FALSE(object().activeSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(fader->IsFading);
}

TEST_F(CanvasGroupFade, TheGroupTakesClicksOnlyAtFullAlpha) {
    fader->FadeOut();
    world.Step();
    EXPECT_FALSE(group->blocksRaycasts);
    fader->FadeIn({}, {}, 0.1f);
    world.Steps(10);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(CanvasGroupFade, RunsOnRealTimeWhileTheGameIsPaused) {
    // At scale zero the game time stands still, so a fade counted in game time would leave the
    // alpha where it was.
    engine::Time::SetTimeScale(0.0f);
    fader->FadeOut({}, {}, 0.2f);
    world.Steps(20);
    EXPECT_EQ(group->alpha, 0.0f);
    // The scale is set through a static call, so it is put back rather than left at zero for
    // whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CanvasGroupFade, AFadeOfAnInactiveObjectIsRefusedUnlessAskedToRunAlways) {
    object().SetActive(false);
    fader->FadeOut();
    EXPECT_FALSE(fader->IsFading);
    EXPECT_FALSE(fader->LastFade.has_value());
    // The refused call left neither a running fade nor a LastFade behind, so the same call can now
    // be tried again on the same inactive object.
    fader->ExecuteAlways();
    fader->FadeOut();
    EXPECT_TRUE(fader->IsFading);
}

TEST_F(CanvasGroupFade, HidingFadesOutThenDeactivatesAndASecondHideStartsNoNewFade) {
    panel->SetVisible(false);
    world.Steps(15);
    const float halfway = group->alpha;
    panel->SetVisible(false);
    world.Step();
    EXPECT_LT(group->alpha, halfway);  // the running fade went on, not a new one
    world.Steps(20);
    EXPECT_FALSE(object().activeSelf());
    EXPECT_EQ(panel->IsVisible, false);
}

TEST_F(CanvasGroupFade, ShowingDuringAFadeOutFadesBackInFromWhereItWas) {
    panel->SetVisible(false);
    world.Steps(10);
    // A fade in that started over from zero would drop below this value on its first step.
    const float from = group->alpha;
    panel->SetVisible(true);
    EXPECT_EQ(fader->fadeDirection, 1);
    world.Step();
    EXPECT_GT(group->alpha, from);
    world.Steps(40);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(object().activeSelf());
}

TEST_F(CanvasGroupFade, ADisabledPanelIsNeverShown) {
    panel->SetVisible(false);
    // The hide has to finish first, so that the refused show is tested on an object that is
    // already inactive.
    world.Steps(40);
    panel->IsDisabled = true;
    panel->SetVisible(true);
    world.Steps(5);
    EXPECT_FALSE(object().activeSelf());
    EXPECT_EQ(panel->IsVisible, false);
}

TEST(ImageFade, KeepsTheImagesColourAndTakesOnlyTheAlpha) {
    test::TestWorld world;
    engine::GameObject& object = world.Spawn("Icon");
    auto* image = object.AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto* fader = object.AddComponent<game::FadeAlpha>();
    fader->FadeType = game::FadeAlphaType::Image;
    fader->Image = image;
    // This caps the fade in: the image starts at alpha 1.0, goes down to 0 and comes back only to
    // 0.5.
    fader->maxAlpha = 0.5f;
    world.Step();
    fader->FadeOut({}, {}, 0.1f);
    world.Steps(10);
    fader->FadeIn({}, {}, 0.1f);
    world.Steps(10);
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(image->color.r, 0.2f);
    EXPECT_EQ(image->color.b, 0.6f);
}

TEST(TextMeshFade, FadesTheWorldLabelsAlphaFromItsOwn) {
    test::TestWorld world;
    engine::GameObject& object = world.Spawn("Sign");
    auto* label = object.AddComponent<engine::TextMesh>();
    label->color = {1.0f, 0.5f, 0.0f, 0.8f};
    auto* fader = object.AddComponent<game::FadeAlpha>();
    fader->FadeType = game::FadeAlphaType::TextMesh;
    fader->TextMesh = label;
    // After this step the fader's Alpha is the label's own 0.8, so the fade out starts there and
    // not at 1.0.
    world.Step();
    EXPECT_EQ(fader->Alpha, 0.8f);
    fader->FadeOut({}, {}, 0.1f);
    world.Steps(10);
    EXPECT_EQ(label->color.a, 0.0f);
    EXPECT_EQ(label->color.g, 0.5f);
    EXPECT_TRUE(world.log().Warnings().empty());
}

TEST(FadeAlphaRegistration, ASceneCanAuthorAFaderBesideItsSwitch) {
    test::TestWorld world;
    // The blueprint names its components by string, so the types are registered before it is read.
    game::RegisterUiTypes();
    engine::JsonReader reader("Cover.json");
    const auto blueprint = engine::Blueprint::FromJson(engine::Json::parse(R"({
        "name": "Cover", "components": [
            {"type": "FadeAlpha", "fields": {"FadeType": 2, "FadeOutTime": 0.25}},
            {"type": "UIElementController"}]})"),
                                                       reader);
    ASSERT_NE(blueprint, nullptr);
    engine::GameObject* cover = blueprint->Instantiate();
    ASSERT_NE(cover, nullptr);
    auto* fader = cover->GetComponent<game::FadeAlpha>();
    ASSERT_NE(fader, nullptr);
    // The scene stores the type as the number 2, so reordering the enumeration would change what
    // such a scene means.
    EXPECT_EQ(fader->FadeType, game::FadeAlphaType::CanvasGroup);
    EXPECT_EQ(fader->FadeOutTime, 0.25f);
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());
}

}  // namespace
