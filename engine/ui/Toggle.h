#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control; its graphic (the check mark) is enabled while on. In a group, turning one on turns the
// others off.
class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Handle<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes; a group may refuse turning off its last toggle.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const;
    // Joins `group` (nullptr: none); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldTable<Toggle>& table);

private:
    void Set(bool on, bool notify);
    void ToggleByUser();
    void ShowGraphic();

    bool m_isOn = true;
    Handle<ToggleGroup> m_group;
};

// Keeps at most one of its toggles on (exactly one while allowSwitchOff is false and one is on).
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void ActiveToggles(std::vector<Toggle*>& out) const;
    // Turns every toggle of the group off, with their events when sendCallback.
    void SetAllTogglesOff(bool sendCallback = true);

    // Used by Toggle.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback);
    bool CanSwitchOff(const Toggle& toggle) const;

    static void Fields(FieldTable<ToggleGroup>& table);

private:
    std::vector<Handle<Toggle>> m_toggles;
    bool m_switchingAllOff = false;
};

}  // namespace engine
