#pragma once
// An axis-aligned rectangle: x, y is the minimum corner. Used for screen areas in pixels
// (origin bottom-left, y up) and for UI rectangles in canvas units.
#include <algorithm>
#include <iosfwd>

#include "engine/core/Vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return std::min(x, x + width); }
    constexpr float yMin() const { return std::min(y, y + height); }
    constexpr float xMax() const { return std::max(x, x + width); }
    constexpr float yMax() const { return std::max(y, y + height); }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges count as inside, so a tap exactly on a button's border still hits it.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Tolerant, as the vector types are.
    constexpr bool operator==(const Rect& o) const { return position() == o.position() && size() == o.size(); }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& os, const Rect& r);

} // namespace engine
