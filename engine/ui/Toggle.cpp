/*
 * Keeps a toggle's state, its check graphic and its group in step. Clicks, submits and the setters
 * all end in Set, which asks the group before turning off and tells it after turning on; the group
 * then turns the others off through their own Set. Membership follows activity: a toggle registers
 * when enabled and leaves when disabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/FieldTable.h"
#include "engine/ui/Graphic.h"

namespace engine {

ToggleGroup* Toggle::group() const {
    return m_group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(*this);
    m_group = group;
    // An inactive toggle only stores the handle here; OnEnable registers it later.
    if (group != nullptr && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (m_isOn) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    ToggleGroup* group = m_group.Get();
    if (!on && group != nullptr && !group->CanSwitchOff(*this)) return;
    // The state is stored before anyone is told, so a callback reading isOn sees the new value.
    // The group's other toggles go off, with their events, before this one raises its own.
    m_isOn = on;
    ShowGraphic();
    if (on && group != nullptr) group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* check = graphic.Get()) check->SetEnabled(m_isOn);
}

void Toggle::ToggleByUser() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) ToggleByUser();
}

void Toggle::OnSubmit() {
    ToggleByUser();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // The field table binds m_isOn directly, without going through Set, so the graphic is brought
    // in line here.
    ShowGraphic();
    if (ToggleGroup* group = m_group.Get()) {
        group->RegisterToggle(*this);
        if (m_isOn) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnDisable() {
    // m_group is kept, so enabling the toggle again rejoins the same group.
    if (ToggleGroup* group = m_group.Get()) group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Fields(FieldTable<Toggle>& t) {
    BaseFields(t);
    t.Add("isOn", &Toggle::m_isOn);
    t.Add("group", &Toggle::m_group);
    t.Add("graphic", &Toggle::graphic);
    t.Add("onValueChanged", &Toggle::onValueChanged);
}

void ToggleGroup::Fields(FieldTable<ToggleGroup>& t) {
    t.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(),
                       [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    out.clear();
    for (const Handle<Toggle>& t : m_toggles)
        if (t && t->isOn()) out.push_back(t.Get());
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Makes CanSwitchOff accept even the last toggle that is on.
    m_switchingAllOff = true;
    // Iterates over a copy because a callback may register or unregister toggles and so change
    // m_toggles.
    for (const Handle<Toggle>& t : std::vector<Handle<Toggle>>(m_toggles)) {
        if (!t) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    m_switchingAllOff = false;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Handles of destroyed toggles are dropped on registration, and the search keeps a toggle from
    // being listed twice.
    std::erase_if(m_toggles, [](const Handle<Toggle>& t) { return !t; });
    if (std::find(m_toggles.begin(), m_toggles.end(), Handle<Toggle>(&toggle)) == m_toggles.end())
        m_toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(m_toggles, [&](const Handle<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (const Handle<Toggle>& t : std::vector<Handle<Toggle>>(m_toggles)) {
        if (!t || t.Get() == &toggle || !t->isOn()) continue;
        // An inactive toggle being turned on is not in m_toggles, so without this flag
        // CanSwitchOff could find no other toggle on and refuse to turn this one off.
        m_switchingAllOff = true;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
        m_switchingAllOff = false;
    }
}

// While switching off is not allowed, another registered toggle must be on: with A and B on, A may
// go off, but then B may not.
bool ToggleGroup::CanSwitchOff(const Toggle& toggle) const {
    if (allowSwitchOff || m_switchingAllOff) return true;
    return std::any_of(m_toggles.begin(), m_toggles.end(),
                       [&](const Handle<Toggle>& t) { return t && t.Get() != &toggle && t->isOn(); });
}

}  // namespace engine
