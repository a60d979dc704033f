#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"

namespace game {

// The show and hide switch of an interface panel: showing activates its object, hiding deactivates it.
class UIElementController final : public engine::Behaviour {
public:
    std::optional<bool> IsVisible;  // empty until the first SetVisible
    bool IsDisabled = false;        // may not be shown
    bool NotVisibleOnStart = false;

    static void Fields(engine::FieldTable<UIElementController>& t);

    void Start() override;

    // Nothing when showing a disabled element or when IsVisible already holds the value.
    void SetVisible(bool value);
};

}  // namespace game
