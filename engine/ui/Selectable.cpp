/*
 * Keeps three flags from pointer and selection events, reduces them to one state and tints the
 * target graphic with that state's colour. The event system owns the selection: Select only asks
 * it for the change, and m_hasSelection follows in OnSelect and OnDeselect. Handlers that change a
 * flag call UpdateVisual afterwards. Move events look up a neighbour, either authored or found by
 * position on screen, and pass the selection to it. The colour block's codec reads and writes its
 * colours through one shared table.
 */
#include "engine/ui/Selectable.h"

#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// An object without a RectTransform counts as lying at the screen's origin.
Vector2 ScreenCenter(const Selectable& s) {
    const RectTransform* rect = s.GetComponent<RectTransform>();
    return rect ? rect->ScreenRect().center() : Vector2::Zero();
}

// Read and Write both loop over this table, so a colour added here is loaded and saved under the
// same key. The multiplier is a float and is handled separately.
constexpr std::array<std::pair<const char*, Color ColorBlock::*>, 5> kBlockColors{{
    {"normalColor", &ColorBlock::normalColor},
    {"highlightedColor", &ColorBlock::highlightedColor},
    {"pressedColor", &ColorBlock::pressedColor},
    {"selectedColor", &ColorBlock::selectedColor},
    {"disabledColor", &ColorBlock::disabledColor},
}};
constexpr const char* kMultiplier = "colorMultiplier";

}  // namespace

bool FieldCodec<ColorBlock>::Read(const nlohmann::json& value, ColorBlock& out, FieldReader& reader) {
    if (!value.is_object()) return false;
    // Parts are read into a copy so that a late failure changes nothing: with a good normalColor
    // and a bad pressedColor, out keeps its old normalColor too. Starting from out is what
    // preserves the values of missing keys.
    ColorBlock read = out;
    for (const auto& [key, member] : kBlockColors) {
        const auto it = value.find(key);
        if (it != value.end() && !FieldCodec<Color>::Read(*it, read.*member, reader)) return false;
    }
    const auto multiplier = value.find(kMultiplier);
    if (multiplier != value.end() && !FieldCodec<float>::Read(*multiplier, read.colorMultiplier, reader)) {
        return false;
    }
    out = read;
    return true;
}

nlohmann::json FieldCodec<ColorBlock>::Write(const ColorBlock& in, FieldWriter& writer) {
    nlohmann::json block = nlohmann::json::object();
    for (const auto& [key, member] : kBlockColors)
        block[key] = FieldCodec<Color>::Write(in.*member, writer);
    block[kMultiplier] = in.colorMultiplier;
    return block;
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectFor(gameObject()).interactable;
}

// The order of the tests is the priority. A selected control under the pointer shows Selected, not
// Highlighted, and a held press stays Pressed after the pointer leaves, since only m_pointerDown
// is asked. The flags survive while the control is not interactable and count again afterwards.
SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisual() {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) return;
    if (transition == Transition::None) {
        // Clears a tint left from before the transition was switched to None.
        graphic->SetTint(Color::White());
        return;
    }
    Color tint = colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    graphic->SetTint(tint * colors.colorMultiplier);
}

void Selectable::Awake() {
    // Fills only an empty handle, so an authored graphic is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateVisual();
}

void Selectable::OnDisable() {
    // Without this reset, a control disabled in mid-press could come back still looking pressed.
    m_pointerInside = m_pointerDown = false;
    // The flag is tested first so that disabling an unselected control does not clear another
    // object's selection.
    if (m_hasSelection) EventSystem::Get().SetSelectedGameObject(nullptr);
    UpdateVisual();
}

// Canvas groups above may change without telling; the tint follows each frame.
void Selectable::Update() {
    UpdateVisual();
}

void Selectable::Select() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    EventSystem::Get().SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    // With navigation set to None, a click presses the control but does not take the selection.
    if (navigation.mode != NavigationMode::None) Select();
    m_pointerDown = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Interactability is not asked here, unlike on press: a press begun earlier must still be
    // released if the control was locked meanwhile.
    if (data.button != PointerButton::Left) return;
    m_pointerDown = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even while not interactable, so the highlight appears as soon as the control is
    // unlocked under a resting pointer.
    m_pointerInside = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    UpdateVisual();
}

void Selectable::OnSelect() {
    m_hasSelection = true;
    UpdateVisual();
}

void Selectable::OnDeselect() {
    m_hasSelection = false;
    UpdateVisual();
}

void Selectable::OnMove(AxisEventData& data) {
    Selectable* next = nullptr;
    switch (data.moveDir) {
        case MoveDirection::Left:
            next = FindSelectableOnLeft();
            break;
        case MoveDirection::Right:
            next = FindSelectableOnRight();
            break;
        case MoveDirection::Up:
            next = FindSelectableOnUp();
            break;
        case MoveDirection::Down:
            next = FindSelectableOnDown();
            break;
        case MoveDirection::None:
            break;
    }
    // Without a neighbour the event stays unused and the selection stays put.
    if (next != nullptr) {
        next->Select();
        data.used = true;
    }
}

// The candidate nearest along `direction`, preferring those straight ahead: the largest
// (distance along the direction) / (squared distance).
Selectable* Selectable::FindSelectable(Vector2 direction) const {
    direction = direction.Normalized();
    const Vector2 from = ScreenCenter(*this);
    std::vector<Selectable*> all;
    Object::FindObjectsOfType(all);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* candidate : all) {
        // Skips what Select would refuse, and controls that opted out of navigation.
        if (candidate == this || !candidate->isActiveAndEnabled() || !candidate->IsInteractable() ||
            candidate->navigation.mode == NavigationMode::None)
            continue;
        const Vector2 offset = ScreenCenter(*candidate) - from;
        const float along = Vector2::Dot(direction, offset);
        // Drops candidates behind or exactly beside this one. It also drops those with the same
        // centre, whose squared distance of zero would otherwise be the divisor below.
        if (along <= 0.0f) continue;
        // Looking right, an offset of (100, 0) scores 100 / 10000 = 0.01, while (60, 80), equally
        // far but slanted, scores 0.006. That still beats (200, 0) with 0.005, so a near slanted
        // candidate can win over a distant straight one.
        const float score = along / offset.SqrMagnitude();
        // The strict comparison keeps the first of equally scored candidates.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    // Explicit mode uses the authored link alone and does not fall back to the search.
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnLeft.Get();
    if (navigation.mode == NavigationMode::Horizontal || navigation.mode == NavigationMode::Automatic)
        return FindSelectable(Vector2::Left());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnRight.Get();
    if (navigation.mode == NavigationMode::Horizontal || navigation.mode == NavigationMode::Automatic)
        return FindSelectable(Vector2::Right());
    return nullptr;
}

// Horizontal mode yields nullptr here, just as Vertical mode does for left and right.
Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnUp.Get();
    if (navigation.mode == NavigationMode::Vertical || navigation.mode == NavigationMode::Automatic)
        return FindSelectable(Vector2::Up());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnDown.Get();
    if (navigation.mode == NavigationMode::Vertical || navigation.mode == NavigationMode::Automatic)
        return FindSelectable(Vector2::Down());
    return nullptr;
}

}  // namespace engine
