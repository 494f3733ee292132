/*
 * Evaluates colour and alpha as two separate key tracks through one shared search, then joins the
 * results. SetKeys establishes what that search relies on: both tracks sorted by time and not
 * empty.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
// Needs at least one key, sorted by time. Times at or before the first key return its value.
template <class Key, class Value, class Get, class Lerp>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Lerp lerp) {
    if (keys.front().time >= t || keys.size() == 1) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key at or after t, so the key before it lies earlier than t. With two
        // keys at the same time, t exactly there reaches the first and anything later blends from
        // the second, which makes a hard step.
        if (keys[i].time < t) continue;
        if (mode == GradientMode::Fixed) return get(keys[i]);
        const float span = keys[i].time - keys[i - 1].time;
        // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
        const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        return lerp(get(keys[i - 1]), get(keys[i]), f);
    }
    // t lies past the last key, whose value is held.
    return get(keys.back());
}
} // namespace

Gradient::Gradient() : m_ColorKeys{{Color::white, 0}, {Color::white, 1}}, m_AlphaKeys{{1, 0}, {1, 1}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : m_Mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Linear(const Color& from, const Color& to) {
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

// A single key is enough, since the search returns it for whatever t is asked.
Gradient Gradient::Constant(const Color& color) { return Gradient({{color, 0}}, {{color.a, 0}}); }

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    if (colorKeys.empty()) colorKeys.push_back({Color::white, 0});
    if (alphaKeys.empty()) alphaKeys.push_back({1, 0});
    // Stability matters for keys with equal times, because their order decides which side of the
    // step each one takes.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    m_ColorKeys = std::move(colorKeys);
    m_AlphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = EvaluateKeys<GradientColorKey, Color>(
        m_ColorKeys, t, m_Mode, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::LerpUnclamped(a, b, f); });
    // The alpha track replaces whatever alpha the colour keys carried, so a colour key's own alpha
    // does not affect the result.
    c.a = EvaluateKeys<GradientAlphaKey, float>(
        m_AlphaKeys, t, m_Mode, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return c;
}

// Compares the keys themselves, not the ramp they produce: a constant white with one key differs
// from the default two-key white.
bool Gradient::operator==(const Gradient& other) const {
    if (m_Mode != other.m_Mode || m_ColorKeys.size() != other.m_ColorKeys.size() ||
        m_AlphaKeys.size() != other.m_AlphaKeys.size())
        return false;
    for (std::size_t i = 0; i < m_ColorKeys.size(); ++i)
        if (!m_ColorKeys[i].color.Exact(other.m_ColorKeys[i].color) || m_ColorKeys[i].time != other.m_ColorKeys[i].time)
            return false;
    for (std::size_t i = 0; i < m_AlphaKeys.size(); ++i)
        if (m_AlphaKeys[i].alpha != other.m_AlphaKeys[i].alpha || m_AlphaKeys[i].time != other.m_AlphaKeys[i].time)
            return false;
    return true;
}

} // namespace engine
