/*
 * Turns a screen size and dpi into screen pixels per canvas unit. CurrentScaleFactor passes the
 * live Screen values to ComputeScaleFactor, which picks a formula by uiScaleMode and ends in one
 * check that keeps the result positive and finite.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/input/Screen.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight, float dpi) const {
    float factor = 1.0f;
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        factor = scaleFactor;
        break;
    case ScaleMode::ConstantPhysicalSize:
        factor = dpi / (physicalUnitDpi > 0 ? physicalUnitDpi : 96.0f);
        break;
    case ScaleMode::ScaleWithScreenSize: {
        // Avoids dividing by zero below; factor stays 1.
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0) break;
        const float wr = screenWidth / referenceResolution.x;
        const float hr = screenHeight / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space keeps halving the width and doubling the height neutral.
            // Root canvases ask every frame for the same screen: the last answer is kept.
            if (!m_Blend.known || m_Blend.wr != wr || m_Blend.hr != hr ||
                m_Blend.match != matchWidthOrHeight) {
                // With wr 1 and hr 4 at match 0.5, the logs 0 and 2 blend to 1, giving factor 2
                // rather than the plain average 2.5.
                const float logWidth = PortableMath::Log2(wr), logHeight = PortableMath::Log2(hr);
                // A changed referenceResolution shows up through wr and hr, so it needs no key of
                // its own.
                m_Blend = {true, wr, hr, matchWidthOrHeight,
                           PortableMath::Exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight))};
            }
            factor = m_Blend.factor;
            break;
        }
        case ScreenMatchMode::Expand:
            factor = std::min(wr, hr);
            break;
        case ScreenMatchMode::Shrink:
            factor = std::max(wr, hr);
            break;
        }
        break;
    }
    }
    // NaN fails the first test too. Canvas::PlaceRoot divides by this value, so zero must not get
    // out.
    return factor > 0 && std::isfinite(factor) ? factor : 1.0f;
}

float CanvasScaler::CurrentScaleFactor() const {
    return ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                              Screen::dpi());
}

} // namespace engine
