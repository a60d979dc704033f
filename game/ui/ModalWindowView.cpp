/*
 * Implements the modal window on two labels and two buttons. Texts are stored first and reach the
 * labels in UpdateUI; clicks are passed on to the window's own confirm and cancel events, where
 * callers listen. Opening and closing switch the window's object on and off.
 */
#include "game/ui/ModalWindowView.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {

void SetButtonVisible(const engine::Handle<engine::Button>& button, bool visible) {
    if (engine::Button* control = button.Get()) control->gameObject().SetActive(visible);
}

// Asks the button's own switch, so the answer holds even while the window is closed.
bool ButtonVisible(const engine::Handle<engine::Button>& button) {
    const engine::Button* control = button.Get();
    return control != nullptr && control->gameObject().activeSelf();
}

}  // namespace

void ModalWindowView::Fields(engine::FieldTable<ModalWindowView>& t) {
    t.Add("titleText", &ModalWindowView::titleText);
    t.Add("descriptionText", &ModalWindowView::descriptionText);
    t.Add("confirmButton", &ModalWindowView::confirmButton);
    t.Add("cancelButton", &ModalWindowView::cancelButton);
}

// Runs once, or each opening would add another click listener and one click would confirm twice.
// Callers may clear the window's events without cutting this link.
void ModalWindowView::BindButtons() {
    if (m_bound) return;
    m_bound = true;
    if (engine::Button* button = confirmButton.Get())
        button->onClick.AddListener(*this, [this] { m_onConfirm.Invoke(); });
    if (engine::Button* button = cancelButton.Get())
        button->onClick.AddListener(*this, [this] { m_onCancel.Invoke(); });
}

void ModalWindowView::SetConfirmButtonVisible(bool visible) {
    SetButtonVisible(confirmButton, visible);
}
void ModalWindowView::SetCancelButtonVisible(bool visible) {
    SetButtonVisible(cancelButton, visible);
}
bool ModalWindowView::confirmButtonVisible() const {
    return ButtonVisible(confirmButton);
}
bool ModalWindowView::cancelButtonVisible() const {
    return ButtonVisible(cancelButton);
}

void ModalWindowView::UpdateUI() {
    if (engine::Text* label = titleText.Get()) label->SetTextEscaped(m_title);
    if (engine::Text* label = descriptionText.Get()) label->SetTextEscaped(m_description);
}

void ModalWindowView::Open() {
    // Comes before the open test, so a window already marked as on still gets its buttons bound.
    BindButtons();
    if (m_isOn) return;
    m_isOn = true;
    gameObject().SetActive(true);
}

void ModalWindowView::Close() {
    m_isOn = false;
    gameObject().SetActive(false);
}

}  // namespace game
