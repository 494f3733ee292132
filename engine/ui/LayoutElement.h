#pragma once
// Overrides the sizes a layout group sees for this object, or takes it out of layout.
#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    // -1: no opinion (the object's other elements, or 0, decide).
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

} // namespace engine
