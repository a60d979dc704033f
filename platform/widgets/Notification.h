#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace platform {

class Notification;

// Shared by a notice and its action: the action sets it to dismiss the notice early.
struct CancellationToken {
    bool IsCancelled = false;
};

// Something a notice offers (a reward to claim): the stack calls Apply once, when it shows the notice, with
// the notice (whose action button it may bind) and the notice's token.
class NotificationAction {
public:
    virtual ~NotificationAction() = default;
    virtual void Apply(Notification& notification, CancellationToken* token) = 0;
};

// One notice of a NotificationStack.
class Notification final : public engine::Behaviour {
public:
    std::string title;
    std::string description;
    std::shared_ptr<const engine::Sprite> icon;
    engine::Color color = engine::Color::White();
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Button> button;  // the action's button; hidden while no action is bound
    std::shared_ptr<NotificationAction> action;
    CancellationToken token;
    float expiresAt = 0.0f;  // real time (RealtimeSinceStartup), s

    // Shows the texts, the icon and the colour.
    void UpdateUI();
    // Seconds of real time left.
    float remaining() const;
};

}  // namespace platform
