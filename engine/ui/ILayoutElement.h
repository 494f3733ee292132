#pragma once
// The two roles in UI layout. An element reports the sizes it would like (a -1 means it
// has no opinion on that value); a controller sets the sizes and positions of rectangles.
// A layout pass first asks every element for its horizontal input (children before
// parents), lets every controller set widths (parents before children), then does the
// same for heights, so heights may depend on widths (wrapped text).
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

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

} // namespace engine
