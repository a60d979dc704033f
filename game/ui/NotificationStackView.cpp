/*
 * Shows notices as filled-in copies of one template row and removes them by age. Show clones the
 * row under this object, fills whichever parts it has, activates it and records it in m_shown with
 * the real time. Update walks that list each frame and destroys the rows that have reached
 * `lifetime`.
 */
#include "game/ui/NotificationStackView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Null both when the row has no such child and when the child lacks a T, so callers need just one
// check.
template <class T>
T* Part(engine::GameObject& row, std::string_view name) {
    engine::Transform* part = row.transform().Find(name);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

}  // namespace

void NotificationStackView::Fields(engine::FieldTable<NotificationStackView>& t) {
    t.Add("notice", &NotificationStackView::notice);
    t.Add("lifetime", &NotificationStackView::lifetime).Min(0.01);
}

void NotificationStackView::Show(std::string title, std::string description,
                                 std::shared_ptr<const engine::Sprite> icon,
                                 std::optional<engine::Color> colour) {
    const engine::GameObject* original = notice.Get();
    if (original == nullptr) {
        engine::Log::Error("NotificationStackView '{}': no notice row; '{}' not shown", gameObject().name(),
                           title);
        return;
    }
    engine::GameObject* row = engine::Object::Instantiate(*original, &transform());
    if (engine::Text* label = Part<engine::Text>(*row, "Title")) {
        label->SetTextEscaped(title);
        // Without a colour the title keeps the one the copied row came with.
        if (colour) label->color = *colour;
    }
    if (engine::Text* label = Part<engine::Text>(*row, "Description")) label->SetTextEscaped(description);
    if (engine::Image* image = Part<engine::Image>(*row, "Icon")) {
        image->sprite = icon;
        // With no icon the image's object is hidden, so no blank image is drawn.
        image->gameObject().SetActive(icon != nullptr);
    }
    // Activated last, so an inactive template's copy appears with its contents already in place.
    row->SetActive(true);
    m_shown.push_back({row, engine::Time::RealtimeSinceStartup()});
}

void NotificationStackView::Update() {
    const float now = engine::Time::RealtimeSinceStartup();
    // The predicate also destroys the row, which works because erase_if tests each entry once.
    // With a lifetime of 4, a row shown at 10.0 stays at 13.9 and goes at 14.0.
    std::erase_if(m_shown, [this, now](const Shown& shown) {
        engine::GameObject* row = shown.row.Get();
        // The row was destroyed elsewhere; just its entry is dropped.
        if (row == nullptr) return true;
        if (now - shown.shownAt < lifetime) return false;
        engine::Object::Destroy(row);
        return true;
    });
}

}  // namespace game
