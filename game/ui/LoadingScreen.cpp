/*
 * Watches the cover's opacity each frame and tells the waiting listeners when it hides everything
 * behind it.
 */
#include "game/ui/LoadingScreen.h"

#include "game/ui/UIElementController.h"

namespace game {

void LoadingScreen::Fields(engine::FieldTable<LoadingScreen>& t) {
    t.Add("CanvasGroup", &LoadingScreen::CanvasGroup);
    t.Add("UIElementController", &LoadingScreen::UIElementController);
}

void LoadingScreen::Update() {
    // With nobody listening there is nothing to raise; a listener added while the cover is already
    // full is served at the next update.
    if (!gameObject().activeInHierarchy() || Alpha() < 1.0f || OnLoadingScreenFull.Empty()) return;
    OnLoadingScreenFull.Raise();
    OnLoadingScreenFull.Clear();
}

float LoadingScreen::Alpha() const {
    const engine::CanvasGroup* group = CanvasGroup.Get();
    return group != nullptr ? group->alpha : 0.0f;
}

}  // namespace game
