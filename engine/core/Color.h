/*
 * Holds four float channels with per-channel arithmetic, blending and named constants. The
 * arithmetic operators treat alpha like the other channels, so adding two opaque colours gives
 * alpha 2 and halving a colour halves its alpha too. The compound assignments are built on the
 * plain operators, and Lerp clamps t before handing over to LerpUnclamped.
 */
#pragma once
// Linear floating-point colour. Channels are not clamped: HDR values and negative intermediates are
// legal while blending; Color32 clamps on conversion.
#include <algorithm>
#include <cmath>
#include <iosfwd>

namespace engine {

struct Vector4;

struct Color {
    // Default construction gives transparent black, while the constructor taking channels makes
    // the colour opaque unless an alpha is passed.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color(const Vector4& v);
    explicit operator Vector4() const;

    // Indices 0, 1 and 2 map to r, g and b; any other value selects alpha.
    float& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    Color& operator+=(const Color& o) { return *this = *this + o; }
    Color& operator-=(const Color& o) { return *this = *this - o; }
    Color& operator*=(const Color& o) { return *this = *this * o; }
    Color& operator*=(float s) { return *this = *this * s; }
    Color& operator/=(float s) { return *this = *this / s; }

    // Tolerant like the vector types: colours produced by different blend paths compare equal.
    bool operator==(const Color& o) const {
        const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        // This is a squared distance, so the limit is 1e-5 across the four channels together. One
        // channel off by 0.000005 still matches, one off by 0.00002 does not, and a NaN channel
        // makes the colours unequal.
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }
    constexpr bool Exact(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    // Rec. 601 luma, as the usual engine grayscale.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out, so a result above 1 means that r, g or b is in HDR range.
    constexpr float maxColorComponent() const { return std::max(std::max(r, g), b); }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
    }

    // h, s, v all in [0,1]; hue wraps.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Only declared here because Color is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// The warm yellow (255, 235, 4) the content palette was tuned against, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

std::ostream& operator<<(std::ostream& os, const Color& c);

} // namespace engine
