#pragma once

#include <string>

#include "engine/ui/UIEvent.h"

namespace game {

// A modal window widget: a title, a description, a confirm and a cancel button, opened and closed with the
// widget's own animation.
class IModalWindow {
public:
    virtual ~IModalWindow() = default;

    virtual void SetTitle(std::string title) = 0;
    virtual void SetDescription(std::string description) = 0;
    virtual const std::string& title() const = 0;
    virtual const std::string& description() const = 0;
    // Raised by a click of the confirm / cancel button.
    virtual engine::UIEvent<>& onConfirm() = 0;
    virtual engine::UIEvent<>& onCancel() = 0;
    virtual void SetConfirmButtonVisible(bool visible) = 0;
    virtual void SetCancelButtonVisible(bool visible) = 0;
    virtual bool confirmButtonVisible() const = 0;
    virtual bool cancelButtonVisible() const = 0;
    // Shows the texts set since the last refresh.
    virtual void UpdateUI() = 0;
    virtual bool isOn() const = 0;
    // Open does nothing while the window is open, so a caller that must open it again marks it closed first.
    virtual void SetIsOn(bool on) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace game
