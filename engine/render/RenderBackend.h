#pragma once
// Where frames go. The render system hands the backend one draw list per frame; a backend that
// does not draw says so, and the walk is skipped.
#include <string_view>

namespace engine {

class DrawList;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view name() const = 0;
    // False: no draw list needs building for this backend.
    virtual bool needsDrawList() const = 0;
    // Once a frame, in the render phase.
    virtual void Render(const DrawList& list) = 0;
    // Drawable size in pixels; 0 leaves it to the screen.
    virtual int drawableWidth() const { return 0; }
    virtual int drawableHeight() const { return 0; }
};

} // namespace engine
