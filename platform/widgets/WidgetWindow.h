#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"

namespace platform {

// The base of the widgets that open and close (modal window, description popup): opening activates the
// object and fades its canvas group in, closing fades it out and then deactivates the object, over
// fadeTime seconds of real time, so windows animate while the game is paused. The object needs a
// CanvasGroup (the widgets' Create makes one); without one the window shows and hides at once.
class WidgetWindow : public engine::Behaviour {
public:
    float fadeTime = 0.15f;  // real seconds; 0: at once
    // Open or opening. Set it false before Open to play the opening again on an open window.
    bool isOn = false;

    // Does nothing while isOn.
    void Open();
    // Does nothing unless isOn.
    void Close();

    void Update() override;

private:
    engine::CanvasGroup* Group() const { return GetComponent<engine::CanvasGroup>(); }
};

}  // namespace platform
