/*
 * Puts the background image and the button on one object, with the icon and label as children side
 * by side. The text and icon fields are only the source values: nothing watches them, so after
 * changing either one, call UpdateUI to pass it on to the child components.
 */
#include "platform/widgets/TextIconButton.h"

#include "engine/core/GameObject.h"
#include "platform/widgets/detail/UiObjects.h"

namespace platform {

void TextIconButton::Fields(engine::FieldTable<TextIconButton>& table) {
    table.Add("text", &TextIconButton::text);
    table.Add("icon", &TextIconButton::icon);
    table.Add("label", &TextIconButton::label);
    table.Add("iconImage", &TextIconButton::iconImage);
    table.Add("button", &TextIconButton::button);
}

TextIconButton& TextIconButton::Create(engine::Transform* parent, std::string name, engine::Vector2 anchorMin,
                                       engine::Vector2 anchorMax, std::string text) {
    engine::RectTransform& rect = detail::MakeUiObject(std::move(name), parent, anchorMin, anchorMax);
    engine::GameObject& object = rect.gameObject();
    object.AddComponent<engine::Image>()->color = {0.25f, 0.25f, 0.3f, 1.0f};
    TextIconButton& widget = *object.AddComponent<TextIconButton>();
    widget.button = object.AddComponent<engine::Button>();
    widget.iconImage = &detail::MakeImage("Icon", rect.transform(), {0.02f, 0.1f}, {0.22f, 0.9f});
    widget.label = &detail::MakeLabel("Label", rect.transform(), {0.25f, 0}, {0.98f, 1}, 18,
                                      engine::TextAnchor::MiddleCenter);
    widget.text = std::move(text);
    // No icon has been set yet, so this first call hides the icon's image along with showing the
    // text.
    widget.UpdateUI();
    return widget;
}

void TextIconButton::UpdateUI() {
    if (engine::Text* shown = label.Get()) shown->SetText(text);
    if (engine::Image* image = iconImage.Get()) {
        image->sprite = icon;
        // Only the icon's object is switched; the label keeps its anchors, starting at a quarter
        // of the width, even when no icon shows.
        image->gameObject().SetActive(icon != nullptr);
    }
}

}  // namespace platform
