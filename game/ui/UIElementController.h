#pragma once

#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/ui/FadeAlpha.h"

namespace game {

// The show and hide switch of an interface panel, through the fader on its object: showing activates the
// object and fades it in, hiding fades it out and then deactivates it. A panel without a fader switches its
// active state at once.
class UIElementController final : public engine::Behaviour {
public:
    engine::Handle<game::FadeAlpha> FadeAlpha;  // found on the object at first use
    std::optional<bool> IsVisible;              // empty until the first SetVisible
    bool IsDisabled = false;                    // may not be shown
    bool NotVisibleOnStart = false;
    // Handed to every fade: run when it starts and when it completes.
    std::function<void()> StartAction;
    std::function<void()> EndAction;

    static void Fields(engine::FieldTable<UIElementController>& t);

    void Start() override;

    // Nothing when showing a disabled element or when IsVisible already holds the value.
    void SetVisible(bool value);

private:
    game::FadeAlpha* Fader();

    bool m_faderSought = false;
};

}  // namespace game
