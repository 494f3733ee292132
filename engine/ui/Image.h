#pragma once
// A UI image: a sprite (or a plain coloured rectangle without one) drawn in its rectangle.
//
// Simple stretches the sprite over the rectangle (or, with preserveAspect, over the largest
// part of it with the sprite's aspect, placed by the pivot). Sliced keeps the sprite's
// borders unstretched; Tiled repeats it. Filled draws only the fillAmount fraction, cut
// horizontally, vertically or radially from fillOrigin (a progress bar, a cooldown ring).
#include <memory>

#include "engine/input/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Sprite;

class Image : public MaskableGraphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial
    // methods 0 bottom (or bottom-left), 1 left/top-left, 2 top/top-right, 3 right/bottom-right.

    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount); // clamped to [0, 1]

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Resizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();
    // The part of the rectangle the sprite covers, in local space (preserveAspect applied).
    Rect drawRect() const;

    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

private:
    std::shared_ptr<Sprite> m_Sprite;
    float m_FillAmount = 1;
};

} // namespace engine
