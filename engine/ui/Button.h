#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Raises onClick when clicked (pointer up over the button that took the press) or submitted, while active
// and interactable.
class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;

    // What a click does: onClick when active and interactable; false when refused.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override { Press(); }
};

}  // namespace engine
