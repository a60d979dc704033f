#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

// Tints of a selectable's target graphic per state, times colorMultiplier.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

// Authored as {"normalColor": {r, g, b, a}, "highlightedColor": .., "pressedColor": .., "selectedColor": ..,
// "disabledColor": .., "colorMultiplier": 1}; a missing key keeps that part, one bad part keeps the block.
template <>
struct FieldCodec<ColorBlock> {
    static bool Read(const nlohmann::json& value, ColorBlock& out, FieldReader& reader);
    static nlohmann::json Write(const ColorBlock& in, FieldWriter& writer);
    static void Copy(const ColorBlock& from, ColorBlock& to, const ObjectRemap&) { to = from; }
};

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

// Where keys and gamepads move the selection from a selectable.
struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;  // Explicit only
};

// The base of the controls that react to the pointer and can be selected: the interactable flag (combined
// with the canvas groups above), the state's colour on the target graphic, and navigation.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;  // found on the object at Awake when empty
    Navigation navigation;

    // Interactable, and every canvas group above allows it.
    bool IsInteractable() const;
    SelectionState currentState() const;
    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }

    // Makes this the event system's selected object.
    void Select();
    // The selectable the selection moves to in a screen direction, or nullptr.
    Selectable* FindSelectable(Vector2 direction) const;
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(AxisEventData& data) override;

    template <class T>
    static void BaseFields(FieldTable<T>& t) {
        t.Add("interactable", &Selectable::interactable);
        t.Add("transition", &Selectable::transition);
        t.Add("colors", &Selectable::colors);
        t.Add("targetGraphic", &Selectable::targetGraphic);
    }

protected:
    // Applies the colour of the present state to the target graphic.
    void UpdateVisual();

private:
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
};

}  // namespace engine
