/*
 * Builds a popup panel in code and copies its content fields into its widgets. Create makes the
 * panel, the icon and three labels, stores handles to them and returns the popup inactive. Setting
 * a title, subtitle, description or icon changes nothing on screen by itself; a call to UpdateUI
 * carries them over.
 */
#include "platform/widgets/DescriptionPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/widgets/detail/UiObjects.h"

namespace platform {

void DescriptionPopup::Fields(engine::FieldTable<DescriptionPopup>& table) {
    // fadeTime is inherited through WidgetWindow and is listed here with the popup's own fields.
    table.Add("fadeTime", &DescriptionPopup::fadeTime).Min(0.0);
    table.Add("title", &DescriptionPopup::title);
    table.Add("subtitle", &DescriptionPopup::subtitle);
    table.Add("description", &DescriptionPopup::description);
    table.Add("icon", &DescriptionPopup::icon);
    table.Add("titleText", &DescriptionPopup::titleText);
    table.Add("subtitleText", &DescriptionPopup::subtitleText);
    table.Add("descriptionText", &DescriptionPopup::descriptionText);
    table.Add("iconImage", &DescriptionPopup::iconImage);
}

DescriptionPopup& DescriptionPopup::Create(engine::Transform* parent, std::string name,
                                           engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::RectTransform& panel = detail::MakeUiObject(std::move(name), parent, anchorMin, anchorMax);
    engine::GameObject& object = panel.gameObject();
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.12f, 0.9f};
    DescriptionPopup& popup = *object.AddComponent<DescriptionPopup>();
    engine::Transform& t = panel.transform();
    // Anchors are fractions of the panel: on one 400 units wide the icon runs from 20 to 100 and
    // the title starts at 120.
    popup.iconImage = &detail::MakeImage("Icon", t, {0.05f, 0.7f}, {0.25f, 0.95f});
    popup.titleText =
        &detail::MakeLabel("Title", t, {0.3f, 0.85f}, {0.95f, 0.95f}, 22, engine::TextAnchor::MiddleLeft);
    popup.subtitleText =
        &detail::MakeLabel("Subtitle", t, {0.3f, 0.72f}, {0.95f, 0.84f}, 16, engine::TextAnchor::MiddleLeft);
    popup.descriptionText = &detail::MakeLabel("Description", t, {0.05f, 0.05f}, {0.95f, 0.68f}, 16,
                                               engine::TextAnchor::UpperLeft);
    object.SetActive(false);
    return popup;
}

void DescriptionPopup::UpdateUI() {
    // An empty handle is skipped, so a popup laid out without one of these widgets still shows the
    // rest.
    if (engine::Text* text = titleText.Get()) text->SetText(title);
    if (engine::Text* text = subtitleText.Get()) text->SetText(subtitle);
    if (engine::Text* text = descriptionText.Get()) text->SetText(description);
    if (engine::Image* image = iconImage.Get()) {
        image->sprite = icon;
        // Set both ways, so an icon given later brings a hidden image back.
        image->gameObject().SetActive(icon != nullptr);
    }
}

}  // namespace platform
