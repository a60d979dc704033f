#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace game {

// A press-and-hold control: OnHold is raised every frame while the control is pressed, for actions that
// must be repeated as long as a finger stays on the button (sprinting).
class ButtonHold final : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
public:
    engine::UIEvent<> OnHold;
    bool isPressed = false;
    bool PointerUpDown = true;      // pointer down presses, pointer up releases
    bool PointerEnterExit = false;  // the pointer entering presses, leaving releases

    static void Fields(engine::FieldTable<ButtonHold>& t);

    void OnEnable() override { isPressed = false; }
    void OnDisable() override { isPressed = false; }
    void Update() override;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
};

}  // namespace game
