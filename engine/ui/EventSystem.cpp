/*
 * Turns touches, mouse buttons and navigation input into calls on UI handlers. Process lays out
 * the UI, gathers one input per pointer, and runs each through a ray cast, hover, press, drag,
 * release and scroll, in that order. What a pointer pressed, drags and hovers is kept in
 * m_pointers between frames, so a later step relies on what an earlier one stored. Navigation runs
 * last and goes to the selected object, which a press may have just changed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {
namespace {

// The object and its parents, the object first.
std::vector<GameObject*> Chain(GameObject* object) {
    // A null object gives an empty chain, which lets UpdateHover treat "over nothing" like any
    // other target.
    std::vector<GameObject*> chain;
    for (Transform* t = object ? &object->transform() : nullptr; t != nullptr; t = t->parent())
        chain.push_back(&t->gameObject());
    return chain;
}

bool Contains(const std::vector<GameObject*>& chain, const GameObject* object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

MoveDirection DirectionOf(Vector2 move) {
    constexpr float kDeadZone = 0.5f;
    if (std::fabs(move.x) < kDeadZone && std::fabs(move.y) < kDeadZone) return MoveDirection::None;
    // The larger axis wins and a tie goes to the vertical one: (0.7, -0.6) is Right, (0.6, 0.6) is
    // Up.
    if (std::fabs(move.x) > std::fabs(move.y))
        return move.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return move.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

// Only forgets the state: no exit, pointer up or deselect event is sent.
void EventSystem::Reset() {
    m_pointers.clear();
    m_selected.Reset();
    m_lastMove = MoveDirection::None;
}

void EventSystem::Process() {
    // Must come before the ray casts, so that they test the rects of the current layout.
    LayoutRebuilder::RebuildAll();
    std::vector<PointerInput> inputs;
    for (const Touch& touch : Input::touches()) {
        // A finished touch is passed on as released and not present, so ProcessPointer handles the
        // release first and then drops the pointer.
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        inputs.push_back({touch.fingerId, PointerButton::Left, touch.position, Vector2::Zero(),
                          touch.phase == TouchPhase::Began, ended, !ended});
    }
    if (Input::mousePresent()) {
        constexpr PointerButton kButtons[] = {PointerButton::Left, PointerButton::Right,
                                              PointerButton::Middle};
        // Each button is a pointer of its own, with ids -1, -2 and -3, so their presses and drags
        // do not mix. Only the left one carries the wheel, or one turn would scroll three times.
        for (int b = 0; b < 3; ++b)
            inputs.push_back({-1 - b, kButtons[b], Input::mousePosition(),
                              b == 0 ? Input::mouseScrollDelta() : Vector2::Zero(),
                              Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), true});
    }
    for (const PointerInput& input : inputs)
        ProcessPointer(input);
    // Pointers not seen this frame (a finger gone without an Ended phase, the mouse unplugged) leave.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        const int id = it->first;
        if (std::any_of(inputs.begin(), inputs.end(), [id](const PointerInput& i) { return i.id == id; })) {
            ++it;
            continue;
        }
        // The exits need the pointer's stored hover, so they are sent before it is erased.
        UpdateHover(it->second, nullptr);
        it = m_pointers.erase(it);
    }
    ProcessNavigation();
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    const bool isNew = m_pointers.find(input.id) == m_pointers.end();
    PointerEventData& data = m_pointers[input.id];
    data.pointerId = input.id;
    data.button = input.button;
    // Read before the position is overwritten. A new pointer has no earlier position, so its first
    // delta is zero rather than a jump.
    data.delta = isNew ? Vector2::Zero() : input.position - data.position;
    data.position = input.position;
    data.scrollDelta = input.scrollDelta;
    data.used = false;

    UIRaycaster::RaycastAll(input.position, m_hits);
    data.pointerCurrentRaycast = m_hits.empty() ? UIRaycastResult{} : m_hits.front();
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    // The three mouse pointers share one position. Letting only the left one hover sends each
    // enter and exit once.
    if (input.button == PointerButton::Left) UpdateHover(data, hit);
    // A press and release within one frame run both steps, so a quick click is not lost. The drag
    // step is skipped on release.
    if (input.pressed) ProcessPress(data, hit);
    if (!input.released) ProcessDrag(data);
    if (input.released) ProcessRelease(data, hit);
    if ((data.scrollDelta.x != 0.0f || data.scrollDelta.y != 0.0f) && hit != nullptr)
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
    // This comes last because erasing the entry leaves `data` dangling.
    if (!input.present) {
        UpdateHover(data, nullptr);
        m_pointers.erase(input.id);
    }
}

// Sends events only to objects whose hover state changes. Moving from one child of a panel to its
// sibling exits the first and enters the second, while the panel hears nothing. Exits run from the
// child up, enters from the parent down.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* hit) {
    GameObject* previous = data.pointerEnter.Get();
    if (previous == hit) return;
    const std::vector<GameObject*> oldChain = Chain(previous);
    const std::vector<GameObject*> newChain = Chain(hit);
    data.pointerEnter = hit;
    for (GameObject* object : oldChain)
        if (!Contains(newChain, object))
            ExecuteEvents::Execute<IPointerExitHandler>(
                object, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!Contains(oldChain, *it))
            ExecuteEvents::Execute<IPointerEnterHandler>(
                *it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* hit) {
    data.eligibleForClick = true;
    data.dragging = false;
    // Movement made before the press is not part of a drag.
    data.delta = Vector2::Zero();
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Done before OnPointerDown, so that a selection made by that handler is not cleared again.
    DeselectIfSelectionChanged(hit);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that takes clicks but not pointer down can still be the pressed one.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::UnscaledTime();
    // The time runs from the last click's release to this press, on the same object. With 0.3 s
    // allowed, a press 0.2 s later counts 2, and one 0.4 s later starts again at 1.
    if (pressed != nullptr && pressed == data.pointerPress.Get() && now - data.clickTime < doubleClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;

    // Looked up apart from the pressed object, so a press on a child can become a drag of its
    // parent.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    // eligibleForClick marks a press that is not yet a drag; after the threshold, dragging takes
    // over. With neither set there is nothing to move.
    if (drag == nullptr || !(data.eligibleForClick || data.dragging)) return;
    if (!data.dragging) {
        // Measured from the press, so slow movement adds up. An offset of (6, 8) is 10 pixels long
        // and starts a drag at the default threshold.
        const float moved = (data.position - data.pressPosition).Magnitude();
        if (moved < pixelDragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A drag handled elsewhere takes the press: no click follows.
        if (GameObject* press = data.pointerPress.Get(); press != nullptr && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
        }
        // Also ends the click when one object is both pressed and dragged. That object keeps
        // pointerPress and gets its pointer up on release.
        data.eligibleForClick = false;
    }
    if (data.delta.x != 0.0f || data.delta.y != 0.0f)
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* hit) {
    GameObject* pressed = data.pointerPress.Get();
    // The pressed object hears the release even when the pointer has moved off it. A click also
    // needs the click handler now under the pointer to be that same object.
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (pressed != nullptr && data.eligibleForClick &&
        pressed == ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit)) {
        data.clickTime = Time::UnscaledTime();
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (GameObject* drag = data.pointerDrag.Get(); drag != nullptr && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared after the handlers, which can still see the drag state. pointerPress stays, because
    // ProcessPress compares it to count repeated clicks.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerDrag.Reset();
    data.rawPointerPress.Reset();
}

// A press on the selected object, or on a child that leads up to it, keeps the selection. A press
// on empty space finds no handler and clears it.
void EventSystem::DeselectIfSelectionChanged(GameObject* pressed) {
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(pressed) != m_selected.Get())
        SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = m_selected.Get();
    if (old == object) return;
    // Stored before the handlers run, so a nested call with the same object returns at once.
    m_selected = object;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may have selected something else; the object is then no longer current and must
    // not get OnSelect.
    if (m_selected.Get() == object)
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ProcessNavigation() {
    GameObject* selected = m_selected.Get();
    if (selected == nullptr) {
        m_lastMove = MoveDirection::None;
        return;
    }
    if (Input::GetButtonDown("Submit"))
        ExecuteEvents::Execute<ISubmitHandler>(selected, [](ISubmitHandler& h) { h.OnSubmit(); });
    if (Input::GetButtonDown("Cancel"))
        ExecuteEvents::Execute<ICancelHandler>(selected, [](ICancelHandler& h) { h.OnCancel(); });
    AxisEventData move;
    move.moveVector = {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    move.moveDir = DirectionOf(move.moveVector);
    // One push gives one move: a held direction is not repeated until it changes or returns to the
    // dead zone. The move is dropped if Submit or Cancel changed the selection.
    if (move.moveDir != MoveDirection::None && move.moveDir != m_lastMove && m_selected.Get() == selected)
        ExecuteEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(move); });
    m_lastMove = move.moveDir;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && static_cast<bool>(it->second.pointerEnter);
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    // A list of its own leaves the hits in m_hits untouched.
    std::vector<UIRaycastResult> hits;
    return UIRaycaster::RaycastAll(screenPoint, hits) > 0;
}

}  // namespace engine
