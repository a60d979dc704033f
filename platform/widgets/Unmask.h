#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace platform {

// A hole in a MaskCover: its rect follows the rect it was fitted to, late in every frame.
class Unmask final : public engine::Behaviour {
public:
    // Places and sizes this object's rect over `target`'s screen rect, and keeps it there.
    void FitTo(engine::RectTransform& target);
    // Whether the screen point (pixels from the bottom left) lies in the hole; false while the unmask is
    // inactive or disabled.
    bool Contains(engine::Vector2 screenPoint) const;

    void LateUpdate() override;

private:
    void Fit();
    engine::Handle<engine::RectTransform> m_target;
};

// A cover drawn over the screen that lets clicks through only where its unmask is: the UI ray cast hits it
// everywhere in its rect but the hole.
class MaskCover final : public engine::Graphic {
public:
    engine::Handle<Unmask> unmask;

    static void Fields(engine::FieldTable<MaskCover>& table) {
        Graphic::BaseFields(table);
        table.Add("unmask", &MaskCover::unmask);
    }
    bool Raycast(engine::Vector2 screenPoint) const override;
};

}  // namespace platform
