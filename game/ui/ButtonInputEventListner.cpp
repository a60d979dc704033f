/*
 * Turns a named input button into a click on the on-screen button beside it. Start derives the
 * input name and the firing mode from Event and finds the button; Update then polls the input,
 * casts a ray at the listener's own position and presses the button only if it is what the ray
 * meets first.
 */
#include "game/ui/ButtonInputEventListner.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"

namespace game {

std::string_view ButtonInputEventName(ButtonInputEvent value) {
    static constexpr std::array<std::string_view, 6> kNames = {"Submit", "Cancel", "Fire1",
                                                               "Fire2",  "Fire3",  "Jump"};
    // The unsigned cast makes a negative value very large, so the single bound check rejects both
    // -1 and 6 with an empty name.
    const auto index = static_cast<std::size_t>(value);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

void ButtonInputEventListner::Fields(engine::FieldTable<ButtonInputEventListner>& t) {
    t.Add("Event", &ButtonInputEventListner::Event);
}

void ButtonInputEventListner::Start() {
    // Name and mode are fixed here, so changing Event afterwards has no effect on polling.
    eventName = std::string(ButtonInputEventName(Event));
    IsSinglePress = Event == ButtonInputEvent::Submit || Event == ButtonInputEvent::Cancel;
    button = GetComponent<engine::Button>();
    if (!button)
        engine::Log::Error("ButtonInputEventListner on '{}': no Button on the object; '{}' clicks nothing",
                           gameObject().name(), eventName);
}

bool ButtonInputEventListner::Fired() const {
    return IsSinglePress ? engine::Input::GetButtonDown(eventName) : engine::Input::GetButton(eventName);
}

bool ButtonInputEventListner::ScreenPosition(engine::Vector2& out) const {
    const auto* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    out = rect->LocalToScreen(engine::Vector2::Zero());
    return true;
}

void ButtonInputEventListner::Update() {
    engine::Button* own = button.Get();
    engine::Vector2 point;
    // The ray cast comes last because it is needed only in frames where the input fires.
    if (own == nullptr || !Fired() || !ScreenPosition(point)) return;
    if (engine::UIRaycaster::RaycastAll(point, m_hits) == 0) return;
    engine::GameObject* top = m_hits.front().gameObject.Get();
    // The hit may be a child such as the button's label, so the owning button is sought up through
    // the parents.
    if (top != nullptr && top->GetComponentInParent<engine::Button>() == own) own->Press();
}

}  // namespace game
