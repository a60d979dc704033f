#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace game {

// A stacking notification widget: short notices that need no answer, each shown for the widget's own
// lifetime.
class INotificationStack {
public:
    virtual ~INotificationStack() = default;
    // colour: the notice's colour; empty for the widget's default.
    virtual void Show(std::string title, std::string description, std::shared_ptr<const engine::Sprite> icon,
                      std::optional<engine::Color> colour) = 0;
};

}  // namespace game
