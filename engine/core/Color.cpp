/*
 * Converts Color to and from Vector4 and HSV, and prints it. RGBToHSV and HSVToRGB divide the hue
 * circle into the same six sectors. Alpha is not carried through HSV: RGBToHSV ignores it and
 * HSVToRGB returns 1.
 */
#include "engine/core/Color.h"

#include "engine/core/Vector4.h"

#include <cmath>
#include <ostream>

namespace engine {

Color::Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

Color::operator Vector4() const {
    return {r, g, b, a};
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float maxC = std::max(std::max(rgb.r, rgb.g), rgb.b);
    const float minC = std::min(std::min(rgb.r, rgb.g), rgb.b);
    const float delta = maxC - minC;
    v = maxC;
    // Greys have no hue and black would divide by zero, so both report hue and saturation 0.
    if (maxC <= 0.0f || delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / maxC;
    float sector;
    if (rgb.r >= maxC)
        sector = (rgb.g - rgb.b) / delta;
    else if (rgb.g >= maxC)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = sector / 6.0f;
    // Reds leaning towards blue come out negative: (1, 0, 0.5) gives sector -0.5 and h of about
    // -0.083, which wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out{v, v, v, 1.0f};
    if (s > 0.0f) {
        h = h - std::floor(h);
        const float scaled = h * 6.0f;
        // The modulo covers a tiny negative h whose fractional part rounds up to 1.0: scaled is
        // then 6 and must fall in sector 0.
        const int sector = static_cast<int>(std::floor(scaled)) % 6;
        const float f = scaled - std::floor(scaled);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
        case 0:
            out = {v, t, p, 1.0f};
            break;
        case 1:
            out = {q, v, p, 1.0f};
            break;
        case 2:
            out = {p, v, t, 1.0f};
            break;
        case 3:
            out = {p, q, v, 1.0f};
            break;
        case 4:
            out = {t, p, v, 1.0f};
            break;
        default:
            out = {v, p, q, 1.0f};
            break;
        }
    }
    if (!hdr) {
        out.r = std::clamp(out.r, 0.0f, 1.0f);
        out.g = std::clamp(out.g, 0.0f, 1.0f);
        out.b = std::clamp(out.b, 0.0f, 1.0f);
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

} // namespace engine
