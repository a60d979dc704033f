#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "platform/widgets/WidgetWindow.h"

namespace engine {
class Transform;
}

namespace platform {

// A window describing one thing: a title, a subtitle, a description and an icon.
class DescriptionPopup final : public WidgetWindow {
public:
    std::string title;
    std::string subtitle;
    std::string description;
    std::shared_ptr<const engine::Sprite> icon;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> subtitleText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Image> iconImage;

    static void Fields(engine::FieldTable<DescriptionPopup>& table);

    // A closed (inactive) popup under `parent`, over anchorMin..anchorMax of its rect.
    static DescriptionPopup& Create(engine::Transform* parent, std::string name, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax);

    // Shows the texts and the icon (its image hidden without one).
    void UpdateUI();
};

}  // namespace platform
