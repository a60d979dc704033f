#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    // The padding before (left / top) and in all along an axis.
    float Start(int axis) const { return static_cast<float>(axis == 0 ? left : top); }
    float Total(int axis) const { return static_cast<float>(axis == 0 ? left + right : top + bottom); }
};

// Places the active children of its object (those not ignoring layout), in sibling order. The children's
// anchors become the parent's top-left corner. Runs in the layout pass (Canvas::ForceUpdateCanvases, and
// each frame before the UI events and before rendering).
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // This group's own size along `axis`, from its children.
    virtual LayoutSize Size(const RectTransform& self, int axis) const = 0;
    virtual void Arrange(RectTransform& self) const = 0;

protected:
    static std::vector<RectTransform*> LaidOutChildren(const RectTransform& self);
    // Puts `child` at `position` from the parent's left (axis 0) or top (axis 1) edge with `size`.
    static void Place(RectTransform& child, int axis, float position, float size);
    // 0 at the start (left or top), 0.5 centred, 1 at the end.
    float Alignment(int axis) const;
};

// A row (horizontal) or column (vertical) of children with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;  // sizes children to their preferred (and flexible) width
    bool childControlHeight = true;
    bool childForceExpandWidth = true;  // controlled children share the spare width
    bool childForceExpandHeight = true;

    LayoutSize Size(const RectTransform& self, int axis) const override;
    void Arrange(RectTransform& self) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : m_mainAxis(mainAxis) {}

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    LayoutSize ChildSize(const RectTransform& child, int axis) const;

    int m_mainAxis;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of cellSize, filled left to right, then top to bottom.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // >= 1

    LayoutSize Size(const RectTransform& self, int axis) const override;
    void Arrange(RectTransform& self) const override;

private:
    // Columns for `count` children in an inner width (Flexible: as many as fit, at least 1).
    int Columns(int count, float innerWidth) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rect to its content's min or preferred size (LayoutUtility::SizeOf).
class ContentSizeFitter final : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply(RectTransform& self) const;
};

// The layout pass: top-down through each canvas, a fitter sizes its object, then a group places its
// children.
class LayoutRebuilder {
public:
    static void RebuildAll();
    static void Rebuild(RectTransform& root);
};

}  // namespace engine
