/*
 * Arranges children in a grid of equal cells. The calculation methods report the group's size from
 * the number of columns and rows, and SetCellsAlongAxis sizes the children on axis 0 and places
 * them on axis 1. Without a fixed count, the rows depend on the group's actual width, so the width
 * must be settled before the vertical calculation.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}
int FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(m_RectChildren.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, so 7 children in 3 rows need 3 columns. The small subtraction keeps float
        // error from pushing an exact quotient up to the next number.
        minColumns = preferredColumns = CeilToInt(static_cast<float>(count) / constraintCount - 0.001f);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children have a root of about 3.16 and so prefer 4
        // columns.
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // Counts a spacing with each column, then takes one off: 3 columns of 100 with spacing 10 and
    // padding 20 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(m_RectChildren.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(static_cast<float>(count) / constraintCount - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // One spacing is added to the width because the last column needs none after it. Width 340
        // with padding 20, cells of 100 and spacing 10 gives 330.001 / 110, so 3 columns; the
        // 0.001 keeps an exact fit from rounding down to 2.
        const float width = rectTransform().rect().width;
        const int cellCountX = std::max(
            1, FloorToInt((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
        minRows = CeilToInt(static_cast<float>(count) / cellCountX);
    }
    const float minSpace =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(m_RectChildren.size());
    if (axis == 0) {
        // Sizes first; positions follow with the vertical pass, when both axes are known.
        for (RectTransform* child : m_RectChildren) {
            child->SetAnchorMin(Vector2::up);
            child->SetAnchorMax(Vector2::up);
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const Rect rect = rectTransform().rect();
    const Vector2 size = rect.size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintCount;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot be divided by, so the count is left unbounded and the
        // clamps below cut it back.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, FloorToInt((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                  (cellSize.x + spacing.x)));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, FloorToInt((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                  (cellSize.y + spacing.y)));
    }
    // Splits the corner into a horizontal and a vertical flag: a value of 2 gives cornerX 0 and
    // cornerY 1, which mirrors only the rows.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells really used, so alignment moves the filled block and not the full
        // capacity: 2 children with room for 5 columns use 2 by 1. The inner max keeps the clamp's
        // bounds valid when there are no children.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY =
            std::clamp(cellCountY, 1, std::max(1, CeilToInt(static_cast<float>(count) / cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX =
            std::clamp(cellCountX, 1, std::max(1, CeilToInt(static_cast<float>(count) / cellsPerMainAxis)));
    }
    const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(rect, 0, required.x), GetStartOffset(rect, 1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the used cells, so with 3 columns column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *m_RectChildren[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, rect, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(child, rect, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

} // namespace engine
