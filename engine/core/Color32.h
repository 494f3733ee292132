/*
 * Stores a colour in four bytes and converts implicitly to and from Color. Converting from Color
 * clamps and rounds through ToByte, whereas Lerp blends the stored bytes directly through Channel.
 */
#pragma once
// 8-bit-per-channel colour, the form textures and vertex colours are stored in.
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"

#include <cstdint>
#include <iosfwd>

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel is clamped to [0,1], scaled by 255 and rounded halves-to-even (0.5 -> 127.5 -> 128).
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32&) const = default;

    static Color32 Lerp(const Color32& from, const Color32& to, float t) {
        t = Mathf::Clamp01(t);
        return {Channel(from.r, to.r, t), Channel(from.g, to.g, t), Channel(from.b, to.b, t),
                Channel(from.a, to.a, t)};
    }

private:
    static uint8_t ToByte(float channel) {
        // A NaN channel passes through Clamp01 unchanged and becomes 0 in RoundToInt.
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
    }
    static uint8_t Channel(uint8_t from, uint8_t to, float t) {
        // The int difference may be negative, and the cast truncates: 0 to 255 at t = 0.5 gives
        // 127, where rounding would give 128.
        return static_cast<uint8_t>(from + (to - from) * t);
    }
};

std::ostream& operator<<(std::ostream& os, const Color32& c);

} // namespace engine
