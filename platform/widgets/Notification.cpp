/*
 * Copies a notice's content into its widgets and works out how long it still has to run on the
 * real-time clock.
 */
#include "platform/widgets/Notification.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace platform {

void Notification::UpdateUI() {
    if (engine::Text* text = titleText.Get()) text->SetText(title);
    if (engine::Text* text = descriptionText.Get()) text->SetText(description);
    if (engine::Image* image = background.Get()) image->color = color;
    if (engine::Image* image = iconImage.Get()) {
        image->sprite = icon;
        image->gameObject().SetActive(icon != nullptr);
    }
}

float Notification::remaining() const {
    // With expiresAt at 12, a clock of 10.5 gives 1.5; at 13 the difference is -1 and the result
    // 0.
    return std::max(expiresAt - engine::Time::RealtimeSinceStartup(), 0.0f);
}

}  // namespace platform
