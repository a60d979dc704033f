#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace platform {

// A bar filled to a percentage: its fill image's fill amount, and a label "NN%".
class ProgressBar final : public engine::Behaviour {
public:
    engine::Handle<engine::Image> fill;
    engine::Handle<engine::Text> label;

    static void Fields(engine::FieldTable<ProgressBar>& table);

    // A bar under `parent` over anchorMin..anchorMax of its rect, at 0 %.
    static ProgressBar& Create(engine::Transform* parent, std::string name, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax);

    float percent() const { return m_percent; }
    // Clamped to 0..100; a value that is not a number reads as 0.
    void SetPercent(float percent);
    // Back to 0 %.
    void Reset() { SetPercent(0.0f); }

private:
    float m_percent = 0.0f;
};

}  // namespace platform
