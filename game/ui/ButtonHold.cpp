/*
 * Pointer events only set or clear one shared flag, and Update turns that flag into OnHold calls.
 * A press and release between two updates therefore raises nothing.
 */
#include "game/ui/ButtonHold.h"

namespace game {

void ButtonHold::Fields(engine::FieldTable<ButtonHold>& t) {
    t.Add("OnHold", &ButtonHold::OnHold);
    t.Add("PointerUpDown", &ButtonHold::PointerUpDown);
    t.Add("PointerEnterExit", &ButtonHold::PointerEnterExit);
}

void ButtonHold::Update() {
    if (isPressed) OnHold.Invoke();
}

void ButtonHold::OnPointerDown(engine::PointerEventData&) {
    if (PointerUpDown) isPressed = true;
}

void ButtonHold::OnPointerUp(engine::PointerEventData&) {
    if (PointerUpDown) isPressed = false;
}

void ButtonHold::OnPointerEnter(engine::PointerEventData&) {
    if (PointerEnterExit) isPressed = true;
}

void ButtonHold::OnPointerExit(engine::PointerEventData&) {
    // With both modes on, leaving the control releases it even while the pointer is still down.
    if (PointerEnterExit) isPressed = false;
}

}  // namespace game
