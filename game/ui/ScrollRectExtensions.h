#pragma once

#include "engine/ui/ScrollRect.h"

namespace game {

// Jumps of a scroll view to an end of its content.
class ScrollRectExtensions {
public:
    static void ScrollToTop(engine::ScrollRect& scrollRect) {
        scrollRect.SetNormalizedPosition({0.0f, 1.0f});
    }
    static void ScrollToBottom(engine::ScrollRect& scrollRect) {
        scrollRect.SetNormalizedPosition({0.0f, 0.0f});
    }
};

}  // namespace game
