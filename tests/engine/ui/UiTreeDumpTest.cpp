/*
 * Builds two small canvases and compares the text dump of the whole UI tree with an exact string,
 * so any change to the dump's format has to be repeated here.
 */
#include "engine/ui/UiTreeDump.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiWorld.h"

namespace engine {
namespace {

TEST_F(UiWorld, DumpShowsTheTreeWithTextsAndFlags) {
    // Created first but with the higher sorting order, so its place after Menu shows that canvases
    // are listed by order, not by creation.
    GameObject* hud = MakeCanvas("Hud", 1);
    GameObject* menu = MakeCanvas("Menu", 0);
    Button* fire = MakeButton("fireButton", hud, {0, 0}, {50, 50});
    // The dump shows the text as displayed, without its bold tags, and escapes the quotes.
    MakeLabel(&fire->gameObject(), "<b>Fire</b> \"now\"");
    Button* reload = MakeButton("reloadButton", hud, {60, 0}, {50, 50});
    reload->interactable = false;
    GameObject* pause = MakeRect("pauseMenu", hud, {0, 0}, {10, 10});
    // Inactive objects are still listed, with a mark.
    pause->SetActive(false);
    pause->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeRect("Volume", menu, {0, 0}, {10, 10})->AddComponent<Slider>();
    EXPECT_EQ(UiTreeDump::Dump(),
              "Menu [Canvas order=0]\n"
              "  Volume [Slider 0]\n"
              "Hud [Canvas order=1]\n"
              "  fireButton [Image] [Button]\n"
              "    Label [Text \"Fire \\\"now\\\"\"]\n"
              "  reloadButton [Image] [Button not interactable]\n"
              "  pauseMenu (inactive) [CanvasGroup alpha=0.5]\n");
}

}  // namespace
}  // namespace engine
