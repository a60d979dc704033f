#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "game/core/ActiveComponentSingleton.h"
#include "game/ui/INotificationStack.h"

namespace game {

// Short coloured notices that need no answer, stacked by the scene's notification widget.
class StatusNotificationsController final : public ActiveComponentSingleton<StatusNotificationsController> {
public:
    static constexpr engine::Color kSuccess{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kWarning{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr engine::Color kCritical{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Handle<INotificationStack> StatusNotifications;  // authored: the widget

    static void Fields(engine::FieldTable<StatusNotificationsController>& t) {
        t.Add("StatusNotifications", &StatusNotificationsController::StatusNotifications);
    }

    // One notice with the text as its title, no description and no icon.
    void ShowNormal(const std::string& text);
    void ShowSuccess(const std::string& text);
    void ShowWarning(const std::string& text);
    void ShowCritical(const std::string& text);

private:
    void Show(const std::string& text, std::optional<engine::Color> colour);
};

}  // namespace game
