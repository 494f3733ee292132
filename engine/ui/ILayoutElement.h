#pragma once
// The two roles in UI layout. An element reports the sizes it would like (a -1 means it
// has no opinion on that value); a controller sets the sizes and positions of rectangles.
// A layout pass first asks every element for its horizontal input (children before
// parents), lets every controller set widths (parents before children), then does the
// same for heights, so heights may depend on widths (wrapped text).
#include <vector>

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Among several elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

// The per-frame pass leaves alone canvases that hold no live controller, so an element's
// Calculate calls may only prepare what controllers read.
class ILayoutController {
public:
    ILayoutController();
    ILayoutController(const ILayoutController&);
    ILayoutController& operator=(const ILayoutController&) = default;
    virtual ~ILayoutController();
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    // Every controller in existence, in no particular order.
    static const std::vector<ILayoutController*>& all();
};

} // namespace engine
