/*
 * Creates the bare UI objects that the widgets are put together from. MakeLabel and MakeImage both
 * go through MakeUiObject and then add their one component to the new object, returning a
 * reference to that component rather than to the rect.
 */
#include "platform/widgets/detail/UiObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace platform::detail {

engine::RectTransform& MakeUiObject(std::string name, engine::Transform* parent, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, engine::Vector2 offsetMin,
                                    engine::Vector2 offsetMax) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name));
    if (parent != nullptr) object->transform().SetParent(parent, false);
    engine::RectTransform& rect = *object->AddComponent<engine::RectTransform>();
    // The anchors go in before the offsets, because the offsets are distances from them; with zero
    // offsets the rect fills its anchor span exactly.
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return rect;
}

engine::Text& MakeLabel(std::string name, engine::Transform& parent, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, int fontSize, engine::TextAnchor alignment) {
    engine::RectTransform& rect = MakeUiObject(std::move(name), &parent, anchorMin, anchorMax);
    engine::Text& text = *rect.gameObject().AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    // Keeps the text out of ray casts, so a label lying over a button doesn't take the clicks
    // meant for it.
    text.raycastTarget = false;
    return text;
}

engine::Image& MakeImage(std::string name, engine::Transform& parent, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Color color) {
    engine::RectTransform& rect = MakeUiObject(std::move(name), &parent, anchorMin, anchorMax);
    engine::Image& image = *rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

}  // namespace platform::detail
