/*
 * Works out the min, preferred and flexible size of one object along one axis. One content source
 * gives the base size, then an enabled LayoutElement overrides it value by value; disabled
 * components count as absent.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    return element != nullptr && element->enabled() && element->ignoreLayout;
}

LayoutSize LayoutUtility::SizeOf(const RectTransform& rect, int axis) {
    LayoutSize size;
    const LayoutGroup* group = rect.GetComponent<LayoutGroup>();
    const Text* text = rect.GetComponent<Text>();
    const Image* image = rect.GetComponent<Image>();
    // The first enabled source wins outright, so an object with both a group and an image is
    // measured by its group alone. Text and images supply only a preferred size.
    if (group != nullptr && group->enabled())
        size = group->Size(rect, axis);
    else if (text != nullptr && text->enabled())
        size.preferred = axis == 0 ? text->preferredWidth() : text->preferredHeight();
    else if (image != nullptr && image->enabled() && image->sprite)
        size.preferred = image->sprite->size[axis];
    if (const LayoutElement* e = rect.GetComponent<LayoutElement>(); e != nullptr && e->enabled()) {
        const float min = axis == 0 ? e->minWidth : e->minHeight;
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (min >= 0.0f) size.min = min;
        if (preferred >= 0.0f) size.preferred = preferred;
        if (flexible >= 0.0f) size.flexible = flexible;
    }
    // Runs after the overrides, so a min of 80 with a preferred of 50 gives a preferred of 80.
    size.preferred = std::max(size.preferred, size.min);
    return size;
}

}  // namespace engine
