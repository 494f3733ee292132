#pragma once
// A debug slider over real numbers.
#include "game/debug/DebugSliderBase.h"

namespace convoy {

class DebugFloatSlider : public DebugSliderBase<float> {
public:
    void Init(const std::string& title, Getter getter, Setter setter, float min, float max) override;
    void UpdateValue(bool isForceUpdate) override;
    void OnValueChanged(float value) override;
    void OnEndEdit(std::string text) override;
};

} // namespace convoy
