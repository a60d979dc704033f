/*
 * Builds a tab strip with real buttons, images and fading pages, then checks which tab is
 * selected, how each tab looks and which page objects are active. A click goes from the button to
 * the tab page and on to the strip, which changes the looks at once and swaps the pages through
 * their fades. The world must therefore be stepped past the fade before page activity is checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ui/FadeAlpha.h"
#include "game/ui/TabControl.h"
#include "game/ui/TabPage.h"
#include "game/ui/UIElementController.h"
#include "tests/support/TestWorld.h"

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kGold{1.0f, 0.8f, 0.0f, 1.0f};

// A strip of three tabs, each with a page that fades in and out over 0.2 s.
class TabControlTest : public testing::Test {
protected:
    TabControlTest() {
        strip = &world.Spawn<game::TabControl>("Tabs");
        strip->DefaultImage = plain;
        strip->DefaultColor = kGrey;
        strip->SelectedImage = bright;
        strip->SelectedColor = kGold;
        for (size_t i = 0; i < tabs.size(); ++i) {
            const std::string name = "Tab" + std::to_string(i);
            engine::GameObject& tab = world.Spawn(name);
            // The image and button are added before the TabPage. Its Image and Button fields,
            // which the helpers below read, are not assigned by this fixture; the page fills them
            // itself.
            tab.AddComponent<engine::Image>();
            tab.AddComponent<engine::Button>();
            tabs[i] = tab.AddComponent<game::TabPage>();
            engine::GameObject& page = world.Spawn(name + "Page");
            page.AddComponent<engine::CanvasGroup>();
            auto* fader = page.AddComponent<game::FadeAlpha>();
            fader->FadeType = game::FadeAlphaType::CanvasGroup;
            fader->FadeInTime = fader->FadeOutTime = 0.2f;
            page.AddComponent<game::UIElementController>();
            tabs[i]->ContainerTransform = &page.transform();
            // The strip was spawned before its pages were known. That works because it makes its
            // first selection only once the world steps.
            strip->Pages.emplace_back(tabs[i]);
        }
        // 20 steps are about 0.33 s, enough for the 0.2 s fades (12 steps) to finish, so each test
        // begins with the hidden pages already inactive.
        world.Steps(20);
    }
    engine::GameObject& Page(size_t i) { return tabs[i]->ContainerTransform->gameObject(); }
    engine::Image& Look(size_t i) { return *tabs[i]->Image; }
    void Click(size_t i) { tabs[i]->Button->Press(); }

    test::TestWorld world;
    std::shared_ptr<engine::Sprite> plain = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> bright = std::make_shared<engine::Sprite>();
    game::TabControl* strip = nullptr;
    std::array<game::TabPage*, 3> tabs{};
};

TEST_F(TabControlTest, AtStartTheFirstTabIsSelectedAndTheOtherPagesAreHidden) {
    EXPECT_EQ(strip->selectedPage.Get(), tabs[0]);
    EXPECT_EQ(tabs[1]->TabControl.Get(), strip);
    EXPECT_EQ(Look(0).sprite, bright);
    EXPECT_EQ(Look(0).color, kGold);
    EXPECT_TRUE(Page(0).activeSelf());
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(Look(i).sprite, plain);
        EXPECT_EQ(Look(i).color, kGrey);
        EXPECT_FALSE(Page(i).activeSelf());
    }
}

TEST_F(TabControlTest, AClickMovesTheSelectionToTheClickedTab) {
    Click(2);
    world.Steps(20);
    EXPECT_EQ(strip->selectedPage.Get(), tabs[2]);
    EXPECT_EQ(Look(2).sprite, bright);
    EXPECT_EQ(Look(0).sprite, plain);
    EXPECT_TRUE(Page(2).activeSelf());
    // An active page could still be part-way through its fade; full alpha shows that the fade-in
    // has ended.
    EXPECT_EQ(Page(2).GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FALSE(Page(0).activeSelf());
    EXPECT_FALSE(Page(1).activeSelf());
}

TEST_F(TabControlTest, AClickOnTheSelectedTabKeepsItsPageShown) {
    Click(0);
    // Longer than a fade-out, so a page wrongly sent away by the second click would be inactive by
    // now.
    world.Steps(20);
    EXPECT_EQ(strip->selectedPage.Get(), tabs[0]);
    EXPECT_TRUE(Page(0).activeSelf());
    EXPECT_EQ(Page(0).GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(TabControlTest, AStripWithoutPagesOrWithAGoneOneStillStarts) {
    game::TabControl& empty = world.Spawn<game::TabControl>("Empty");
    // The handle in strip->Pages now yields null, while tabs[0] is a raw pointer that dangles and
    // must not be used in the rest of this test.
    engine::Object::DestroyImmediate(&tabs[0]->gameObject());
    game::TabControl& partial = world.Spawn<game::TabControl>("Partial");
    partial.Pages = strip->Pages;
    world.Steps(2);
    EXPECT_FALSE(empty.selectedPage);
    // The gone page is skipped and the selection falls to the next one that still exists.
    EXPECT_EQ(partial.selectedPage.Get(), tabs[1]);
}

}  // namespace
