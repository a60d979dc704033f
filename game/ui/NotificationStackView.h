#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/ui/INotificationStack.h"

namespace engine {
class GameObject;
}

namespace game {

// A notification stack made of engine UI controls: each notice is a copy of `notice` (an inactive row
// holding a "Title" and a "Description" Text and an "Icon" Image, each optional) added under this object,
// newest last, and removed after `lifetime` seconds of real time.
class NotificationStackView final : public engine::Behaviour, public INotificationStack {
public:
    engine::Handle<engine::GameObject> notice;
    float lifetime = 4.0f;  // seconds of real time, > 0

    static void Fields(engine::FieldTable<NotificationStackView>& t);

    // The texts are shown as typed; the colour tints the title.
    void Show(std::string title, std::string description, std::shared_ptr<const engine::Sprite> icon,
              std::optional<engine::Color> colour) override;
    void Update() override;

    // Notices shown and not yet removed, oldest first.
    int count() const { return static_cast<int>(m_shown.size()); }

private:
    struct Shown {
        engine::Handle<engine::GameObject> row;
        float shownAt = 0.0f;  // real time
    };
    std::vector<Shown> m_shown;
};

}  // namespace game
