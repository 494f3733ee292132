/*
 * Prints the channels as decimal numbers, casting because uint8_t would stream as a character.
 */
#include "engine/core/Color32.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

} // namespace engine
