/*
 * Builds each notice as a child UI object and keeps the stack in order through m_notices. Show
 * creates and fills the object, puts its handle at the front, trims from the back, lays the stack
 * out and runs the action last; Update later takes out what is done. The list holds handles, so a
 * notice destroyed elsewhere leaves an empty one that counting, lookup and layout skip. Remove
 * moves nothing on screen, so its callers run Layout afterwards.
 */
#include "platform/widgets/NotificationStack.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/widgets/detail/UiObjects.h"

namespace platform {

// These bounds belong to the table entries only. Code can write the public fields directly, which
// is why Show bounds the lifetime and the maximum again.
void NotificationStack::Fields(engine::FieldTable<NotificationStack>& table) {
    table.Add("defaultLifetime", &NotificationStack::defaultLifetime).Min(0.0);
    table.Add("maxNotifications", &NotificationStack::maxNotifications).Min(1.0);
    table.Add("noticeHeight", &NotificationStack::noticeHeight).Min(0.0);
    table.Add("spacing", &NotificationStack::spacing).Min(0.0);
}

NotificationStack& NotificationStack::Create(engine::Transform* parent, std::string name,
                                             engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::RectTransform& rect = detail::MakeUiObject(std::move(name), parent, anchorMin, anchorMax);
    return *rect.gameObject().AddComponent<NotificationStack>();
}

Notification& NotificationStack::Show(std::string title, std::string description,
                                      std::optional<engine::Color> color,
                                      std::shared_ptr<NotificationAction> action,
                                      std::shared_ptr<const engine::Sprite> icon,
                                      std::optional<float> lifetime) {
    // Both anchors lie on the parent's top edge, so the notice takes the full width and gets its
    // height only from the offsets Layout sets.
    engine::RectTransform& rect = detail::MakeUiObject("Notification", &transform(), {0, 1}, {1, 1});
    engine::Image& background = *rect.gameObject().AddComponent<engine::Image>();
    Notification& notice = *rect.gameObject().AddComponent<Notification>();
    engine::Transform& t = rect.transform();
    notice.background = &background;
    notice.iconImage = &detail::MakeImage("Icon", t, {0.02f, 0.1f}, {0.18f, 0.9f});
    notice.titleText =
        &detail::MakeLabel("Title", t, {0.2f, 0.5f}, {0.75f, 0.95f}, 18, engine::TextAnchor::MiddleLeft);
    notice.descriptionText =
        &detail::MakeLabel("Description", t, {0.2f, 0.05f}, {0.75f, 0.5f}, 14, engine::TextAnchor::UpperLeft);
    engine::RectTransform& buttonRect = detail::MakeUiObject("Action", &t, {0.78f, 0.2f}, {0.98f, 0.8f});
    buttonRect.gameObject().AddComponent<engine::Image>();
    notice.button = buttonRect.gameObject().AddComponent<engine::Button>();
    buttonRect.gameObject().SetActive(action != nullptr);

    notice.title = std::move(title);
    notice.description = std::move(description);
    notice.icon = std::move(icon);
    notice.color = color.value_or(defaultColor);
    // A negative lifetime counts as 0, which makes the notice due at the next Update. Shown at 100
    // s with no lifetime and the default of 5, it expires at 105.
    notice.expiresAt =
        engine::Time::RealtimeSinceStartup() + std::max(lifetime.value_or(defaultLifetime), 0.0f);
    notice.action = std::move(action);
    notice.UpdateUI();

    m_notices.insert(m_notices.begin(), engine::Handle<Notification>(&notice));
    // The new notice sits at index 0 and the limit is at least 1, so trimming can't remove it and
    // the reference stays usable below. With a limit of 5, a sixth entry drops index 5.
    while (static_cast<int>(m_notices.size()) > std::max(maxNotifications, 1))
        Remove(m_notices.size() - 1);
    Layout();
    // Runs once the notice is in the list and laid out, so one whose action throws a
    // std::exception still shows and expires normally.
    if (notice.action) {
        try {
            notice.action->Apply(notice, &notice.token);
        } catch (const std::exception& e) {
            engine::Log::Error("Notification '{}': its action threw on Apply: {}", notice.title, e.what());
        }
    }
    return notice;
}

int NotificationStack::count() const {
    int live = 0;
    for (const auto& notice : m_notices)
        live += notice ? 1 : 0;
    return live;
}

// The index counts live notices only: an empty handle fails the first test, so index is not
// decremented for it. A negative or too large index gives nullptr.
Notification* NotificationStack::at(int index) const {
    for (const auto& notice : m_notices) {
        if (Notification* live = notice.Get(); live != nullptr && index-- == 0) return live;
    }
    return nullptr;
}

void NotificationStack::Update() {
    const float now = engine::Time::RealtimeSinceStartup();
    bool changed = false;
    // Goes from back to front, because erasing an entry shifts only those behind it, which have
    // been visited already.
    for (std::size_t i = m_notices.size(); i-- > 0;) {
        const Notification* notice = m_notices[i].Get();
        if (notice == nullptr || notice->token.IsCancelled || now >= notice->expiresAt) {
            Remove(i);
            changed = true;
        }
    }
    if (changed) Layout();
}

void NotificationStack::Remove(std::size_t index) {
    if (Notification* notice = m_notices[index].Get()) engine::Object::Destroy(&notice->gameObject());
    m_notices.erase(m_notices.begin() + static_cast<std::ptrdiff_t>(index));
}

// Stacks downwards from the top edge. With height 80 and spacing 8 the first notice spans 0 to -80
// and the second -88 to -168; empty handles leave no gap.
void NotificationStack::Layout() {
    float top = 0.0f;
    for (const auto& handle : m_notices) {
        Notification* notice = handle.Get();
        if (notice == nullptr) continue;
        auto* rect = notice->GetComponent<engine::RectTransform>();
        rect->SetOffsetMax({0, -top});
        rect->SetOffsetMin({0, -top - noticeHeight});
        top += noticeHeight + spacing;
    }
}

}  // namespace platform
