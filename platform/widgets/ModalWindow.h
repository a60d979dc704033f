#pragma once

#include <string>
#include <string_view>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "platform/widgets/WidgetWindow.h"

namespace engine {
class Transform;
}

namespace platform {

// A window with a title, a description, a confirm and a cancel button. A click on a button raises
// onConfirm or onCancel; what closes the window is up to their listeners.
class ModalWindow final : public WidgetWindow {
public:
    std::string title;
    std::string description;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Button> confirmButton;
    engine::Handle<engine::Button> cancelButton;
    engine::UIEvent<> onConfirm;
    engine::UIEvent<> onCancel;

    static void Fields(engine::FieldTable<ModalWindow>& table);

    // A closed (inactive) window under `parent`, stretched over it, with its texts and buttons.
    static ModalWindow& Create(engine::Transform* parent, std::string name);
    // The window (active or not) whose object has this name; nullptr, with an error, when none has.
    static ModalWindow* Find(std::string_view name);
    // Open or close the window named `name`; false when there is none.
    static bool OpenWindow(std::string_view name);
    static bool CloseWindow(std::string_view name);

    // Shows title and description in their texts.
    void UpdateUI();
    // Shows or hides each button's object.
    void SetButtonsVisible(bool confirm, bool cancel);

    void Awake() override;

private:
    // Makes the buttons raise the window's events; once per button.
    void ConnectButtons();

    engine::Handle<engine::Button> m_connectedConfirm;
    engine::Handle<engine::Button> m_connectedCancel;
};

}  // namespace platform
