#pragma once

#include "engine/core/Handle.h"
#include "game/core/ActiveComponentSingleton.h"
#include "game/ui/UIElementController.h"

namespace game {

// The loading indicator, found also while hidden; it is shown and hidden through the UIElementController
// of its object.
class ProgressLoop final : public ActiveComponentSingleton<ProgressLoop> {
public:
    engine::Handle<UIElementController> UIController;  // the object's own, cached at creation

    void Awake() override;
};

}  // namespace game
