/*
 * Builds a dialog with two buttons, finds dialogs by object name and turns button clicks into the
 * window's own events. ConnectButtons joins buttons to events; it runs from Create once the button
 * handles are set, and from Awake for windows whose handles were filled in another way. OpenWindow
 * and CloseWindow go through Find, which logs an error for an unknown name. Changed texts reach
 * the screen through UpdateUI.
 */
#include "platform/widgets/ModalWindow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "platform/widgets/TextIconButton.h"
#include "platform/widgets/detail/UiObjects.h"

namespace platform {

void ModalWindow::Fields(engine::FieldTable<ModalWindow>& table) {
    table.Add("fadeTime", &ModalWindow::fadeTime).Min(0.0);
    table.Add("title", &ModalWindow::title);
    table.Add("description", &ModalWindow::description);
    table.Add("titleText", &ModalWindow::titleText);
    table.Add("descriptionText", &ModalWindow::descriptionText);
    table.Add("confirmButton", &ModalWindow::confirmButton);
    table.Add("cancelButton", &ModalWindow::cancelButton);
    table.Add("onConfirm", &ModalWindow::onConfirm);
    table.Add("onCancel", &ModalWindow::onCancel);
}

ModalWindow& ModalWindow::Create(engine::Transform* parent, std::string name) {
    using engine::Vector2;
    engine::RectTransform& panel = detail::MakeUiObject(std::move(name), parent, {0, 0}, {1, 1});
    engine::GameObject& object = panel.gameObject();
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.12f, 0.95f};
    ModalWindow& window = *object.AddComponent<ModalWindow>();
    window.titleText = &detail::MakeLabel("Title", panel.transform(), {0.05f, 0.75f}, {0.95f, 0.95f}, 28,
                                          engine::TextAnchor::MiddleCenter);
    window.descriptionText = &detail::MakeLabel("Description", panel.transform(), {0.05f, 0.3f},
                                                {0.95f, 0.72f}, 18, engine::TextAnchor::UpperCenter);
    window.confirmButton =
        TextIconButton::Create(&panel.transform(), "Confirm", {0.55f, 0.05f}, {0.9f, 0.22f}, "OK")
            .button.Get();
    window.cancelButton =
        TextIconButton::Create(&panel.transform(), "Cancel", {0.1f, 0.05f}, {0.45f, 0.22f}, "Cancel")
            .button.Get();
    // The handles were still empty when the component was added, so an Awake run at that point
    // would have connected nothing.
    window.ConnectButtons();
    object.SetActive(false);
    return window;
}

ModalWindow* ModalWindow::Find(std::string_view name) {
    std::vector<ModalWindow*> windows;
    // The true takes in inactive objects: Create leaves its windows inactive, so without it
    // OpenWindow could not find them.
    engine::Object::FindObjectsOfType(windows, true);
    for (ModalWindow* window : windows) {
        // When two windows share a name, the first in the list is taken.
        if (window->gameObject().name() == name) return window;
    }
    engine::Log::Error("Modal window '{}': there is no window of that name", name);
    return nullptr;
}

bool ModalWindow::OpenWindow(std::string_view name) {
    ModalWindow* window = Find(name);
    if (window != nullptr) window->Open();
    return window != nullptr;
}

bool ModalWindow::CloseWindow(std::string_view name) {
    ModalWindow* window = Find(name);
    if (window != nullptr) window->Close();
    return window != nullptr;
}

void ModalWindow::Awake() {
    ConnectButtons();
}

void ModalWindow::ConnectButtons() {
    // The remembered handle keeps a click from raising the event twice: once Create has connected
    // a button, a later Awake finds the handles equal and adds nothing. A different button put in
    // the field is connected on the next call.
    if (engine::Button* button = confirmButton.Get();
        button != nullptr && !(m_connectedConfirm == confirmButton)) {
        // The event is raised at click time, so listeners added to onConfirm after this still hear
        // the click.
        button->onClick.AddListener(*this, [this] { onConfirm.Invoke(); });
        m_connectedConfirm = confirmButton;
    }
    if (engine::Button* button = cancelButton.Get();
        button != nullptr && !(m_connectedCancel == cancelButton)) {
        button->onClick.AddListener(*this, [this] { onCancel.Invoke(); });
        m_connectedCancel = cancelButton;
    }
}

void ModalWindow::UpdateUI() {
    if (engine::Text* text = titleText.Get()) text->SetText(title);
    if (engine::Text* text = descriptionText.Get()) text->SetText(description);
}

void ModalWindow::SetButtonsVisible(bool confirm, bool cancel) {
    // Passing true and false leaves a plain message with a confirm button and no cancel button.
    if (engine::Button* button = confirmButton.Get()) button->gameObject().SetActive(confirm);
    if (engine::Button* button = cancelButton.Get()) button->gameObject().SetActive(cancel);
}

}  // namespace platform
