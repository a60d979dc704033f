#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns the frame's input into UI events, once a frame at the UIEvents phase (after Input): the layout pass,
// then for the mouse and every touch a UI ray cast and enter, exit, down, up, click, drag and scroll events
// to the handlers of the topmost object hit (or its parents), then Submit, Cancel and move events from the
// virtual buttons and axes to the selected object. A touch is a pointer only while it lasts; the mouse is
// one when the input source has one.
class EventSystem {
public:
    static EventSystem& Get();

    void Process();
    // Drops every pointer and the selection (the world was reset).
    void Reset();

    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    // Deselects the old object and selects the new one (their ISelectHandler / IDeselectHandler).
    void SetSelectedGameObject(GameObject* object);

    // Whether the pointer (mouse -1, or a finger id) was over a UI object at the last Process.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Whether any UI graphic takes ray casts at a screen point now.
    static bool IsPointerOverUI(Vector2 screenPoint);

    // Screen pixels a press must move before it becomes a drag.
    float pixelDragThreshold = 10.0f;
    // Seconds (real time) within which a second click counts as a double click.
    float doubleClickTime = 0.3f;

private:
    EventSystem() = default;

    struct PointerInput {
        int id = 0;
        PointerButton button = PointerButton::Left;
        Vector2 position;
        Vector2 scrollDelta;
        bool pressed = false;   // went down this frame
        bool released = false;  // went up this frame
        bool present = true;    // false: the pointer is gone (a lifted finger); exits follow
    };

    void ProcessPointer(const PointerInput& input);
    void ProcessPress(PointerEventData& data, GameObject* hit);
    void ProcessRelease(PointerEventData& data, GameObject* hit);
    void ProcessDrag(PointerEventData& data);
    void UpdateHover(PointerEventData& data, GameObject* hit);
    void ProcessNavigation();
    void DeselectIfSelectionChanged(GameObject* pressed);

    std::map<int, PointerEventData> m_pointers;
    Handle<GameObject> m_selected;
    std::vector<UIRaycastResult> m_hits;  // reused by every ray cast
    MoveDirection m_lastMove = MoveDirection::None;
};

}  // namespace engine
