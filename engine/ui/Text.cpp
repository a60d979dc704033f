/*
 * Turns a label's string and style into runs and measures them to choose a font size and the
 * preferred extents. FontSizeInUse settles the size first, and the preferred sizes build on it.
 * Nothing is cached: each measurement builds its runs again through RunsAt.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/FieldTable.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<TextRun> Text::RunsAt(float size) const {
    const TextStyle base{color, size, fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic,
                         fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic};
    if (richText) return RichText::Parse(m_text, base);
    if (m_text.empty()) return {};
    return {TextRun{m_text, base, 0.0f, -1, {}}};
}

float Text::WrapWidth() const {
    if (horizontalOverflow == HorizontalWrapMode::Overflow) return 0.0f;
    const RectTransform* rect = rectTransform();
    // Measure takes 0 as "no wrapping", so a rect that has shrunk to nothing is raised to 1 to
    // keep wrapping on.
    return rect ? std::max(rect->rect().width, 1.0f) : 0.0f;
}

int Text::FontSizeInUse() const {
    const int fixed = std::max(fontSize, 1);
    if (!resizeTextForBestFit) return fixed;
    const RectTransform* rect = rectTransform();
    if (!rect) return fixed;
    const Vector2 box = rect->rect().size();
    const int low = std::max(resizeTextMinSize, 1);
    const float wrap = WrapWidth();
    // Goes down from the largest size and returns the first that fits. With 10..40 it measures at
    // most 30 sizes (40 to 11); 10 is returned unmeasured, even if the text overflows at it. A
    // maximum below the minimum skips the loop.
    for (int size = std::max(resizeTextMaxSize, low); size > low; --size) {
        const TextExtent extent = TextMetrics::Measure(RunsAt(static_cast<float>(size)), wrap);
        if (extent.width <= box.x && extent.height * lineSpacing <= box.y) return size;
    }
    return low;
}

float Text::preferredWidth() const {
    return TextMetrics::Measure(RunsAt(static_cast<float>(FontSizeInUse())), 0.0f).width;
}

float Text::preferredHeight() const {
    return TextMetrics::Measure(RunsAt(static_cast<float>(FontSizeInUse())), WrapWidth()).height *
           lineSpacing;
}

void Text::Fields(FieldTable<Text>& t) {
    BaseFields(t);
    t.Add("text", &Text::m_text);
    t.Add("richText", &Text::richText);
    t.Add("fontSize", &Text::fontSize).Range(1.0, 1000.0);
    t.Add("fontStyle", &Text::fontStyle);
    t.Add("alignment", &Text::alignment);
    t.Add("horizontalOverflow", &Text::horizontalOverflow);
    t.Add("lineSpacing", &Text::lineSpacing);
    t.Add("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.Add("resizeTextMinSize", &Text::resizeTextMinSize).Range(1.0, 1000.0);
    t.Add("resizeTextMaxSize", &Text::resizeTextMaxSize).Range(1.0, 1000.0);
}

}  // namespace engine
