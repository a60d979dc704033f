#pragma once

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ActiveComponentSingleton.h"

namespace game {

class UIElementController;

// The full-screen loading cover. Found among inactive objects too.
class LoadingScreen final : public ActiveComponentSingleton<LoadingScreen> {
public:
    engine::Handle<engine::CanvasGroup> CanvasGroup;                // its alpha is the cover's opacity
    engine::Handle<game::UIElementController> UIElementController;  // its show and hide switch
    // Raised once in the first frame in which the cover is active and fully opaque; every listener is then
    // removed, so each is called once.
    engine::Event<> OnLoadingScreenFull;

    static void Fields(engine::FieldTable<LoadingScreen>& t);

    void Update() override;

    // The cover's alpha, 0 when it has no canvas group.
    float Alpha() const;
    // A cover exists and its alpha is at least 1.
    static bool IsFullyShown(const LoadingScreen* screen) {
        return screen != nullptr && screen->Alpha() >= 1.0f;
    }
};

}  // namespace game
