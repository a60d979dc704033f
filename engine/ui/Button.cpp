/*
 * Presses the button on a left click or a direct call, refusing while inactive or
 * non-interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) Press();
}

}  // namespace engine
