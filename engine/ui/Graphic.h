#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its object's RectTransform: the base of Image, RawImage and Text.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // false: the UI ray cast passes through it

    // Multiplied into the colour by a Selectable's transition; white when untouched.
    Color tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    // The colour drawn: colour times tint, alpha also times the canvas groups' alpha.
    Color DrawColor() const;

    RectTransform* rectTransform() const;
    // The canvas that draws it (the nearest in the parents, self included), or nullptr.
    Canvas* canvas() const;
    // Whether a screen point (pixels from the bottom left) is on it; the rect by default.
    virtual bool Raycast(Vector2 screenPoint) const;

    template <class T>
    static void BaseFields(FieldTable<T>& t) {
        t.Add("color", &Graphic::color);
        t.Add("raycastTarget", &Graphic::raycastTarget);
    }

private:
    Color m_tint = Color::White();
};

}  // namespace engine
