#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/StateBase.h"

namespace game {

class CharacterProfile;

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
    // clock runs at normal speed, the layout for the character is shown, a dead player is brought back (its
    // death committed first) and a fresh one initialised, and the player is ticked.
    void OnLevelUpdate() override;
    // Stores the level, fixes the time of day for the menu, poses the player for the menu with its weapon
    // shown and its scope off, and asks for a store review.
    void OnBehaviorTreeUpdate(LevelController& level) override;
    // The layout choice: 0 for a finished character (DefaultLayout), 1 for one still to be made
    // (CustomizeLayout). Without a CustomizeLayout the scene offers no way to make one, so every character
    // counts as finished.
    int LayoutFor(const CharacterProfile* profile) const;

    // Bound to the menu's buttons, each with the pressed button's object; each acts only in Menu, where it
    // plays the button's tween in reverse and the click sound.
    void ButtonPlay(engine::GameObject* button = nullptr);    // StartGenerator, or ReadyToStart in test mode
    void ButtonMap(engine::GameObject* button = nullptr);     // Map
    void ButtonMarket(engine::GameObject* button = nullptr);  // Market
    void ButtonExit(engine::GameObject* button = nullptr);    // an unforced save, then Exit
    // Open or close the modal window whose object the button's UIExtraData names (no tween).
    void ButtonShowCredits(engine::GameObject* button);
    void ButtonExitCredits(engine::GameObject* button);
    // In any status: the player's skin moves by the step the button's UIExtraData holds (wrapping), and
    // becomes the active profile's skin.
    void OnSwitchSkin(engine::GameObject* button);

    // The revision of character creation a finished character was made with.
    static constexpr int kCharacterCustomizationRevision = 1;

private:
    void ShowLayout(int layout);
};

}  // namespace game
