/*
 * Checks which button gets a click when UI objects overlap, are masked, disabled, grouped or
 * destroyed. Scripted touches and mouse positions are queued on the script and take effect when
 * frames are stepped, so counts are read only after that. A click goes to the topmost object that
 * accepts raycasts, and the tests alter one thing about that object or its parents to see whether
 * the click is taken, lost or passed on. Some tests ask the raycaster or UiScript directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UiScript.h"
#include "tests/engine/ui/UiWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two buttons on one canvas overlapping at (150, 150); counts of their clicks.
class ClickFixture : public UiWorld {
protected:
    // Below covers 100 to 200 on both axes and Above 120 to 220, so (150, 150) is in both. Above
    // is made later under the same canvas and so lies on top.
    ClickFixture() {
        canvas = MakeCanvas("Canvas");
        below = MakeButton("Below", canvas, {100, 100}, {100, 100});
        above = MakeButton("Above", canvas, {120, 120}, {100, 100});
        below->onClick.AddListener([this] { ++belowClicks; });
        above->onClick.AddListener([this] { ++aboveClicks; });
    }

    // Steps two frames so that the press and the release are both handled before the counts are
    // read.
    void TapAt(Vector2 point) {
        script->Tap(point);
        Step(2);
    }

    GameObject* canvas = nullptr;
    Button* below = nullptr;
    Button* above = nullptr;
    int belowClicks = 0;
    int aboveClicks = 0;
};

TEST_F(ClickFixture, TapReachesTheTopmostButtonOnly) {
    TapAt({150, 150});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(ClickFixture, LaterCanvasOrderIsOnTopWhateverTheCreationOrder) {
    // Front is created later and its button covers the point, so only the sorting order, 10
    // against 5, keeps it behind.
    GameObject* front = MakeCanvas("Front", 5);
    canvas->GetComponent<Canvas>()->sortingOrder = 10;
    Button* other = MakeButton("Other", front, {0, 0}, {800, 600});
    int otherClicks = 0;
    other->onClick.AddListener([&] { ++otherClicks; });
    TapAt({150, 150});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(ClickFixture, NonInteractableTopButtonSwallowsTheClick) {
    // The button still takes the raycast; it just does nothing with it, so Below gets no click.
    above->interactable = false;
    TapAt({150, 150});
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(ClickFixture, InactiveTopButtonLetsTheClickThrough) {
    above->gameObject().SetActive(false);
    TapAt({150, 150});
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(ClickFixture, CanvasGroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
    // Unlike a button that is not interactable, this one is left out of the raycast, and the
    // button beneath is hit.
    above->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    TapAt({150, 150});
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(ClickFixture, CanvasGroupThatBlocksStopsTheClickAtItsPanel) {
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {800, 600});
    panel->AddComponent<CanvasGroup>();
    // The image gives the panel something to hit. Made last, it lies over both buttons.
    panel->AddComponent<Image>();
    TapAt({150, 150});
    EXPECT_EQ(aboveClicks + belowClicks, 0);
}

TEST_F(ClickFixture, NonInteractableCanvasGroupDisablesTheButtonsBelowIt) {
    // Passing false keeps the local position. The group starts at (0, 0), so the button stays
    // where it was on screen.
    above->gameObject().transform().SetParent(&MakeRect("Group", canvas, {0, 0}, {800, 600})->transform(),
                                              false);
    above->gameObject().transform().parent()->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    TapAt({150, 150});
    EXPECT_EQ(aboveClicks + belowClicks, 0);
    EXPECT_FALSE(above->IsInteractable());
}

TEST_F(ClickFixture, IgnoreParentGroupsRestoresRaycastsBelowIt) {
    GameObject* group = MakeRect("Group", canvas, {0, 0}, {800, 600});
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    above->gameObject().transform().SetParent(&group->transform(), false);
    // The parent group would let the click pass; the button's own group cuts that off and blocks
    // raycasts by default.
    above->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    TapAt({150, 150});
    EXPECT_EQ(aboveClicks, 1);
}

TEST_F(ClickFixture, MaskClipsTheRaycastToItsRect) {
    GameObject* viewport = MakeRect("Viewport", canvas, {100, 100}, {40, 40});
    viewport->AddComponent<RectMask2D>();
    above->gameObject().transform().SetParent(&viewport->transform(), false);  // now at (220, 220) on screen
    std::vector<UIRaycastResult> hits;
    // This point is inside the moved button, which spans 220 to 320, but outside the viewport,
    // which spans 100 to 140. Only the mask can make the list empty.
    UIRaycaster::RaycastAll({230, 230}, hits);
    EXPECT_TRUE(hits.empty());
    // Above has moved away from here, so Below is hit.
    TapAt({150, 150});
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(ClickFixture, ReleaseOffTheButtonIsNoClick) {
    script->BeginTouch(1, {150, 150});
    // Lets the press land on the button before the finger moves away; the release then happens
    // over empty space.
    Step();
    script->MoveTouch(1, {400, 400});
    script->EndTouch(1);
    Step(2);
    EXPECT_EQ(aboveClicks, 0);
}

TEST_F(ClickFixture, RaycastListsHitsTopmostFirst) {
    std::vector<UIRaycastResult> hits;
    // Stops the test unless there are two hits, since both are indexed below.
    ASSERT_EQ(UIRaycaster::RaycastAll({150, 150}, hits), 2);
    EXPECT_EQ(hits[0].gameObject.Get(), &above->gameObject());
    EXPECT_EQ(hits[1].gameObject.Get(), &below->gameObject());
    EXPECT_TRUE(EventSystem::IsPointerOverUI({150, 150}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({700, 50}));
}

TEST_F(ClickFixture, MouseOverAButtonIsOverAGameObject) {
    // Only Below is here, as Above starts at 120.
    script->SetMousePosition({110, 110});
    Step();
    EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject());
    script->SetMousePosition({700, 50});
    Step();
    EXPECT_FALSE(EventSystem::Get().IsPointerOverGameObject());
}

TEST_F(ClickFixture, ScriptClickFindsAButtonByNameOrLabel) {
    MakeLabel(&below->gameObject(), "Reload");
    // Above covers the middle of Below and would be in the way of the click.
    above->gameObject().SetActive(false);
    EXPECT_TRUE(UiScript::Click(*script, "Reload"));
    Step(2);
    EXPECT_EQ(belowClicks, 1);
    above->gameObject().SetActive(true);
    // Above has no label from this test, so it is found by its object's name.
    EXPECT_TRUE(UiScript::Click(*script, "Above"));
    Step(2);
    EXPECT_EQ(aboveClicks, 1);
}

TEST_F(ClickFixture, ScriptClickRefusesAMissingOrCoveredButton) {
    ScopedLogCapture log;
    EXPECT_FALSE(UiScript::Click(*script, "Nowhere"));
    // Made last and as large as the screen area used here, so it lies over the button. The error
    // must name it.
    MakeRect("Cover", canvas, {0, 0}, {800, 600})->AddComponent<Image>();
    EXPECT_FALSE(UiScript::Click(*script, "Above"));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Nowhere"), HasSubstr("covered by 'Cover'")));
}

TEST_F(ClickFixture, ACloseButtonDestroyingItsDialogAtOnceDestroysItAtTheEndOfTheFrame) {
    ScopedLogCapture log;
    GameObject* dialog = MakeRect("Dialog", canvas, {300, 300}, {200, 200});
    MakeRect("Backdrop", dialog, {0, 0}, {200, 200})->AddComponent<Image>();
    Button* close = MakeButton("Close", dialog, {10, 10}, {50, 50});
    // Turns false once the dialog is destroyed, where a plain pointer would be left dangling.
    const Handle<GameObject> dialogHandle(dialog);
    int closes = 0;
    // The dialog holds the very button whose event is running. The destruction is put off to the
    // end of the frame with a warning, so the second listener still runs and closes reaches 2.
    close->onClick.AddListener([&] {
        ++closes;
        Object::DestroyImmediate(dialogHandle.Get());
    });
    close->onClick.AddListener([&] { ++closes; });

    // The button is at 300 + 10 on both axes and 50 wide, so it spans 310 to 360.
    TapAt({330, 330});

    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(dialogHandle);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("'Dialog'")));
}

}  // namespace
}  // namespace engine
