#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/StateBase.h"

namespace game {

// The main menu.
class MenuState final : public StateBase {
public:
    engine::Handle<engine::GameObject> DefaultLayout;    // holds a UIElementController
    engine::Handle<engine::GameObject> CustomizeLayout;  // holds a UIElementController
    bool isLevelCleared = false;
    int lastlayout = -1;  // the layout shown last; -1 = none yet

    static void Fields(engine::FieldTable<MenuState>& t);

    void OnEnter() override;
    // Also ends the menu's fixed time of day, so that a level started from the menu has its day cycle.
    void OnExit() override;
    // While a player exists: the level is cleared once after entering (a new session seed), the round's
    // clock runs at normal speed and the player is ticked.
    void OnLevelUpdate() override;
    // Stores the level, fixes the time of day for the menu, poses the player for the menu and asks for a
    // store review.
    void OnBehaviorTreeUpdate(LevelController& level) override;

    // Bound to the menu's buttons, each with the pressed button's object; each acts only in Menu, where it
    // plays the button's tween in reverse and the click sound.
    void ButtonPlay(engine::GameObject* button = nullptr);    // StartGenerator, or ReadyToStart in test mode
    void ButtonMap(engine::GameObject* button = nullptr);     // Map
    void ButtonMarket(engine::GameObject* button = nullptr);  // Market
    void ButtonExit(engine::GameObject* button = nullptr);    // an unforced save, then Exit
    // Open or close the modal window whose object the button's UIExtraData names (no tween).
    void ButtonShowCredits(engine::GameObject* button);
    void ButtonExitCredits(engine::GameObject* button);
    // The player's previous or next skin, kept as the active profile's skin; in any status.
    void SkinPrevious() { SwitchSkin(-1); }
    void SkinNext() { SwitchSkin(1); }

private:
    static void SwitchSkin(int step);
};

}  // namespace game
