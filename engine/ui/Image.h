#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn in the rect, tinted by its colour.
class Image final : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;  // nullptr: a plain rectangle in the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // the edge or corner a fill starts from, per method
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Filled images: how much is shown, 0..1.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);

    static void Fields(FieldTable<Image>& table);

private:
    float m_fillAmount = 1.0f;
};

}  // namespace engine
