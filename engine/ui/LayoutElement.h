#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// Overrides the sizes layout groups and content size fitters read from an object (canvas units; a negative
// value leaves that size to the object's content).
class LayoutElement final : public Behaviour {
public:
    bool ignoreLayout = false;  // the parent's layout group leaves this object where it is
    float minWidth = -1.0f, minHeight = -1.0f;
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;  // share of the space left over, relative
};

// What a layout reads from an object along one axis (0 width, 1 height).
struct LayoutSize {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

class LayoutUtility {
public:
    // From the object's layout group, else its text, else its image's sprite; then its LayoutElement.
    static LayoutSize SizeOf(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
