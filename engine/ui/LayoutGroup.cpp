/*
 * Measures and positions UI children in rows, columns and grids, and runs the pass that does so
 * for whole canvases. Size answers a parent or fitter from the children's sizes without moving
 * them, while Arrange writes the children's anchors, positions and sizes. The pass goes parent
 * first, because a child's own layout reads the rect its parent has just given it. Offsets are
 * measured from the top-left corner until Place turns them into anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Inactive children are left out of the list entirely, so they take up neither a cell nor a
// spacing gap.
std::vector<RectTransform*> LayoutGroup::LaidOutChildren(const RectTransform& self) {
    std::vector<RectTransform*> children;
    const Transform& t = self.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (child.activeSelf() && rect != nullptr && !LayoutUtility::IgnoresLayout(*rect))
            children.push_back(rect);
    }
    return children;
}

// Both anchors meet at one edge, so the anchors' area is zero along this axis and sizeDelta is the
// full size. The position is moved to the pivot: position 10, size 100 and pivot 0.5 give x = 60.
// Vertically y grows upwards from the top edge, so position 10 and size 40 give y = -30.
void LayoutGroup::Place(RectTransform& child, int axis, float position, float size) {
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0.0f;
        child.anchoredPosition.x = position + child.pivot.x * size;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1.0f;
        child.anchoredPosition.y = -(position + (1.0f - child.pivot.y) * size);
    }
    child.sizeDelta[axis] = size;
}

float LayoutGroup::Alignment(int axis) const {
    // Relies on TextAnchor listing its values in rows of left, centre, right from the top down.
    // Index 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
    const int index = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

LayoutSize HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    // An uncontrolled child reports its present size as both min and preferred with no flexible
    // share, so Arrange moves it without resizing it.
    if (!Controls(axis)) {
        const float current = child.rect().size()[axis];
        return {current, current, 0.0f};
    }
    LayoutSize size = LayoutUtility::SizeOf(child, axis);
    // Force-expand raises the share to at least 1; a child that asks for 3 keeps 3 and still grows
    // faster than its siblings.
    if (Expands(axis)) size.flexible = std::max(size.flexible, 1.0f);
    return size;
}

LayoutSize HorizontalOrVerticalLayoutGroup::Size(const RectTransform& self, int axis) const {
    const std::vector<RectTransform*> children = LaidOutChildren(self);
    LayoutSize total;
    for (const RectTransform* child : children) {
        const LayoutSize s = ChildSize(*child, axis);
        // Lengths add up along the main axis, while across it the largest child decides.
        if (axis == m_mainAxis) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The empty check matters because size() is unsigned and size() - 1 would wrap to a huge
    // number. Three children with spacing 10 have gaps of 20.
    const float gaps =
        axis == m_mainAxis && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0.0f;
    total.min += padding.Total(axis) + gaps;
    total.preferred += padding.Total(axis) + gaps;
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) const {
    const std::vector<RectTransform*> children = LaidOutChildren(self);
    if (children.empty()) return;
    const Vector2 size = self.rect().size();
    const int main = m_mainAxis;
    const int cross = 1 - main;

    std::vector<LayoutSize> sizes;
    for (const RectTransform* child : children)
        sizes.push_back(ChildSize(*child, main));
    const float inner = size[main] - padding.Total(main);
    const float used = std::accumulate(sizes.begin(), sizes.end(), 0.0f,
                                       [](float sum, const LayoutSize& s) { return sum + s.preferred; }) +
                       spacing * static_cast<float>(children.size() - 1);
    const float flexible = std::accumulate(sizes.begin(), sizes.end(), 0.0f,
                                           [](float sum, const LayoutSize& s) { return sum + s.flexible; });
    const float spare = inner - used;
    float position = padding.Start(main);
    // Alignment moves the row only when no child can absorb the spare space. When space is short,
    // spare is negative: children keep their preferred lengths and start at the leading padding.
    if (spare > 0.0f && flexible <= 0.0f) position += spare * Alignment(main);

    const float crossInner = size[cross] - padding.Total(cross);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        float length = sizes[i].preferred;
        // Spare space is split by flexible share: with 40 spare and shares 1 and 3, the children
        // grow by 10 and 30.
        if (spare > 0.0f && flexible > 0.0f) length += spare * sizes[i].flexible / flexible;
        Place(child, main, position, length);
        position += length + spacing;

        // Measured after the main axis is placed, because a child's height can depend on the width
        // just set, as a nested grid's does.
        const LayoutSize across = ChildSize(child, cross);
        // A controlled flexible child fills the cross axis but never goes below its min; others
        // keep their preferred size and are aligned in what remains.
        const float width =
            Controls(cross) && across.flexible > 0.0f ? std::max(crossInner, across.min) : across.preferred;
        Place(child, cross, padding.Start(cross) + (crossInner - width) * Alignment(cross), width);
    }
}

int GridLayoutGroup::Columns(int count, float innerWidth) const {
    const int fixed = std::max(constraintCount, 1);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return fixed;
        case GridConstraint::FixedRowCount:
            // Rounds up so the children fit in the given rows: 7 children in 3 rows need (7 + 2) /
            // 3 = 3 columns.
            return std::max(1, (count + fixed - 1) / fixed);
        case GridConstraint::Flexible:
            break;
    }
    // The last column needs no gap after it, so one spacing is added to the width first. An inner
    // width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return std::max(count, 1);
    return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / step)));
}

LayoutSize GridLayoutGroup::Size(const RectTransform& self, int axis) const {
    const int count = static_cast<int>(LaidOutChildren(self).size());
    int cells = 0;
    if (axis == 0) {
        // A flexible grid's preferred width aims for a roughly square block, so 5 children ask for
        // 3 columns. Fixed constraints ignore the width passed to Columns.
        cells = constraint == GridConstraint::Flexible
                    ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))))
                    : Columns(count, 0.0f);
    } else {
        // Height follows from the present width, so the width must be settled before this axis is
        // asked for.
        const int columns = Columns(count, self.rect().width - padding.Total(0));
        cells = (count + columns - 1) / columns;
    }
    const float length = padding.Total(axis) + static_cast<float>(cells) * cellSize[axis] +
                         static_cast<float>(std::max(cells - 1, 0)) * spacing[axis];
    // A flexible grid can shrink to a single column, so its min width is one cell plus padding.
    const float min =
        constraint == GridConstraint::Flexible && axis == 0 ? padding.Total(0) + cellSize.x : length;
    return {min, length, 0.0f};
}

void GridLayoutGroup::Arrange(RectTransform& self) const {
    const std::vector<RectTransform*> children = LaidOutChildren(self);
    if (children.empty()) return;
    const Vector2 size = self.rect().size();
    const int count = static_cast<int>(children.size());
    // Capped at the child count so that alignment works on the columns in use: 2 children in a
    // 4-column grid are centred as a block of 2.
    const int columns = std::min(Columns(count, size.x - padding.Total(0)), count);
    const int rows = (count + columns - 1) / columns;
    const Vector2 block{
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    Vector2 start;
    for (int axis = 0; axis < 2; ++axis)
        start[axis] =
            padding.Start(axis) + (size[axis] - padding.Total(axis) - block[axis]) * Alignment(axis);
    // A short last row starts at the block's left edge; it is not aligned on its own.
    for (int i = 0; i < count; ++i) {
        const int column = i % columns, row = i / columns;
        Place(*children[static_cast<size_t>(i)], 0,
              start.x + static_cast<float>(column) * (cellSize.x + spacing.x), cellSize.x);
        Place(*children[static_cast<size_t>(i)], 1,
              start.y + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

void ContentSizeFitter::Apply(RectTransform& self) const {
    const FitMode fits[2] = {horizontalFit, verticalFit};
    // Width goes first, because the height read in the second round may depend on it.
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == FitMode::Unconstrained) continue;
        const LayoutSize size = LayoutUtility::SizeOf(self, axis);
        self.SetSizeWithCurrentAnchors(axis, fits[axis] == FitMode::MinSize ? size.min : size.preferred);
    }
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    // Stops here for the whole subtree, so nothing below an inactive object is laid out.
    if (!root.gameObject().activeInHierarchy()) return;
    if (const auto* fitter = root.GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->enabled())
        fitter->Apply(root);
    // The group follows the fitter because Arrange divides up the rect the fitter may have
    // resized.
    if (const auto* group = root.GetComponent<LayoutGroup>(); group != nullptr && group->enabled())
        group->Arrange(root);
    const Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (RectTransform* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) Rebuild(*child);
}

void LayoutRebuilder::RebuildAll() {
    std::vector<Canvas*> canvases;
    Canvas::CanvasesInDrawOrder(canvases);
    // Nested canvases are reached by the recursion from their root; starting from them too would
    // lay them out twice.
    for (Canvas* canvas : canvases)
        if (canvas->isRootCanvas())
            if (RectTransform* rect = canvas->GetComponent<RectTransform>()) Rebuild(*rect);
}

}  // namespace engine
