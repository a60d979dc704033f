#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/IModalWindow.h"

namespace game {

// A modal window made of engine UI controls: its own object is the window (active while open), with a
// title and a description label and a confirm and a cancel button.
class ModalWindowView final : public engine::Behaviour, public IModalWindow {
public:
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Button> confirmButton;
    engine::Handle<engine::Button> cancelButton;

    static void Fields(engine::FieldTable<ModalWindowView>& t);

    void Awake() override { m_isOn = gameObject().activeSelf(); }
    // A window deactivated from outside counts as closed.
    void OnDisable() override { m_isOn = false; }

    void SetTitle(std::string title) override { m_title = std::move(title); }
    void SetDescription(std::string description) override { m_description = std::move(description); }
    const std::string& title() const override { return m_title; }
    const std::string& description() const override { return m_description; }
    engine::UIEvent<>& onConfirm() override { return m_onConfirm; }
    engine::UIEvent<>& onCancel() override { return m_onCancel; }
    void SetConfirmButtonVisible(bool visible) override;
    void SetCancelButtonVisible(bool visible) override;
    bool confirmButtonVisible() const override;
    bool cancelButtonVisible() const override;
    // The texts are shown as typed: no markup in them is interpreted.
    void UpdateUI() override;
    bool isOn() const override { return m_isOn; }
    void SetIsOn(bool on) override { m_isOn = on; }
    void Open() override;
    void Close() override;

private:
    // Relays the buttons' clicks to onConfirm / onCancel, once (the fields are set after Awake).
    void BindButtons();

    std::string m_title;
    std::string m_description;
    engine::UIEvent<> m_onConfirm;
    engine::UIEvent<> m_onCancel;
    bool m_isOn = false;
    bool m_bound = false;
};

}  // namespace game
