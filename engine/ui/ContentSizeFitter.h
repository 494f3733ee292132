#pragma once
// Sizes its own rectangle to its content's minimum or preferred size (a panel that grows
// with its layout group).
#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

} // namespace engine
