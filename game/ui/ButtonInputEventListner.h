#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRaycastResult.h"

namespace game {

// The named input buttons an on-screen button can answer to; stored as these numbers.
enum class ButtonInputEvent { Submit = 0, Cancel = 1, Fire1 = 2, Fire2 = 3, Fire3 = 4, Jump = 5 };

// The input button's name as the input map knows it ("Fire1").
std::string_view ButtonInputEventName(ButtonInputEvent value);

// Clicks the button on its object when a named input button fires: once per press for Submit and Cancel,
// every frame while held for the others. The click happens only when the button is the topmost control at
// the listener's own place on screen, so a button covered by another control (a window over the display)
// does not react.
class ButtonInputEventListner final : public engine::Behaviour {
public:
    ButtonInputEvent Event = ButtonInputEvent::Submit;
    std::string eventName;                  // the name of Event, set at start
    engine::Handle<engine::Button> button;  // the button on this object, found at start
    bool IsSinglePress = false;             // set at start: true for Submit and Cancel

    static void Fields(engine::FieldTable<ButtonInputEventListner>& t);

    void Start() override;
    void Update() override;

private:
    bool Fired() const;
    // The listener's pivot in screen pixels; false without a rect.
    bool ScreenPosition(engine::Vector2& out) const;

    std::vector<engine::UIRaycastResult> m_hits;  // reused by every ray cast
};

}  // namespace game
