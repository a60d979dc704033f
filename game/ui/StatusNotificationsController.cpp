/*
 * Posts one-line notices to the notification widget; the public calls differ only in the colour
 * they pass to Show, which logs an error and drops the notice when no widget is set.
 */
#include "game/ui/StatusNotificationsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// No colour is passed, so a NotificationStackView leaves the title in its row's own colour.
void StatusNotificationsController::ShowNormal(const std::string& text) {
    Show(text, std::nullopt);
}
void StatusNotificationsController::ShowSuccess(const std::string& text) {
    Show(text, kSuccess);
}
void StatusNotificationsController::ShowWarning(const std::string& text) {
    Show(text, kWarning);
}
void StatusNotificationsController::ShowCritical(const std::string& text) {
    Show(text, kCritical);
}

void StatusNotificationsController::Show(const std::string& text, std::optional<engine::Color> colour) {
    INotificationStack* stack = StatusNotifications.Get();
    if (stack == nullptr) {
        engine::Log::Error(
            "StatusNotificationsController '{}': no StatusNotifications; notice '{}' not shown",
            gameObject().name(), text);
        return;
    }
    stack->Show(text, "", nullptr, colour);
}

}  // namespace game
