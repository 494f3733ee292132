/*
 * Writes a Rect with labelled members, giving stored width and height even if negative.
 */
#include "engine/input/Rect.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

} // namespace engine
