#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace platform {

// A button with a label and an icon; UpdateUI shows `text` and `icon` (the icon's image is hidden without
// one).
class TextIconButton final : public engine::Behaviour {
public:
    std::string text;
    std::shared_ptr<const engine::Sprite> icon;
    engine::Handle<engine::Text> label;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Button> button;

    static void Fields(engine::FieldTable<TextIconButton>& table);

    // A button under `parent` over anchorMin..anchorMax of its rect, showing `text`.
    static TextIconButton& Create(engine::Transform* parent, std::string name, engine::Vector2 anchorMin,
                                  engine::Vector2 anchorMax, std::string text);

    void UpdateUI();
};

}  // namespace platform
