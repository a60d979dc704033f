/*
 * Assembles a bar from a background image on its own object plus a fill image and a label as
 * children, then drives both children from one number. SetPercent is the single place that changes
 * m_percent, so the value, the fill and the text stay in step.
 */
#include "platform/widgets/ProgressBar.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "platform/widgets/detail/UiObjects.h"

namespace platform {

void ProgressBar::Fields(engine::FieldTable<ProgressBar>& table) {
    table.Add("fill", &ProgressBar::fill);
    table.Add("label", &ProgressBar::label);
}

ProgressBar& ProgressBar::Create(engine::Transform* parent, std::string name, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax) {
    engine::RectTransform& rect = detail::MakeUiObject(std::move(name), parent, anchorMin, anchorMax);
    rect.gameObject().AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 0.8f};
    ProgressBar& bar = *rect.gameObject().AddComponent<ProgressBar>();
    engine::Image& fill =
        detail::MakeImage("Fill", rect.transform(), {0, 0}, {1, 1}, {0.3f, 0.8f, 0.3f, 1.0f});
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    bar.fill = &fill;
    bar.label =
        &detail::MakeLabel("Label", rect.transform(), {0, 0}, {1, 1}, 14, engine::TextAnchor::MiddleCenter);
    // Must come after both handles are set, since SetPercent skips a part whose handle is empty.
    bar.Reset();
    return bar;
}

// The fill keeps the fraction while the label rounds: 42.6 fills 0.426 and reads "43%", and 150
// becomes 100. NaN is caught first because comparisons against the bounds can't sort it out.
void ProgressBar::SetPercent(float percent) {
    m_percent = std::isnan(percent) ? 0.0f : engine::Mathf::Clamp(percent, 0.0f, 100.0f);
    if (engine::Image* image = fill.Get()) image->SetFillAmount(m_percent / 100.0f);
    if (engine::Text* text = label.Get()) text->SetText(fmt::format("{:.0f}%", m_percent));
}

}  // namespace platform
