#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"
#include "platform/widgets/Notification.h"

namespace engine {
class Transform;
}

namespace platform {

// Short notices stacked under this object, newest on top. Each lasts its lifetime in real seconds (so
// notices run out while the game is paused), or until its action cancels its token; beyond
// maxNotifications the oldest goes at once.
class NotificationStack final : public engine::Behaviour {
public:
    float defaultLifetime = 5.0f;  // real seconds
    engine::Color defaultColor{0.2f, 0.2f, 0.25f, 0.9f};
    int maxNotifications = 5;
    float noticeHeight = 80.0f;  // canvas units
    float spacing = 8.0f;        // canvas units

    static void Fields(engine::FieldTable<NotificationStack>& table);

    // A stack under `parent` over anchorMin..anchorMax of its rect.
    static NotificationStack& Create(engine::Transform* parent, std::string name, engine::Vector2 anchorMin,
                                     engine::Vector2 anchorMax);

    // A new notice on top. No colour: defaultColor; no lifetime: defaultLifetime. The action, when given, is
    // applied to the notice before this returns (an action that throws is logged).
    Notification& Show(std::string title, std::string description, std::optional<engine::Color> color = {},
                       std::shared_ptr<NotificationAction> action = nullptr,
                       std::shared_ptr<const engine::Sprite> icon = nullptr,
                       std::optional<float> lifetime = {});

    // Live notices, newest first.
    int count() const;
    Notification* at(int index) const;

    // Drops what ran out or was cancelled and lays the rest out.
    void Update() override;

private:
    void Remove(std::size_t index);
    void Layout();

    std::vector<engine::Handle<Notification>> m_notices;  // newest first
};

}  // namespace platform
