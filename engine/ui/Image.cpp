/*
 * Guards an image's fill amount and lists its fields for the field table.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN fails every comparison, so it is turned into 0 before clamping.
    m_fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::Fields(FieldTable<Image>& t) {
    BaseFields(t);
    t.Add("sprite", &Image::sprite);
    t.Add("type", &Image::type);
    t.Add("fillMethod", &Image::fillMethod);
    t.Add("fillOrigin", &Image::fillOrigin);
    t.Add("fillClockwise", &Image::fillClockwise);
    // Bound to the member itself, bypassing SetFillAmount.
    t.Add("fillAmount", &Image::m_fillAmount).Range(0.0, 1.0);
    t.Add("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
