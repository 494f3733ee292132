#pragma once
// A debug slider over whole numbers.
#include "game/debug/DebugSliderBase.h"

namespace convoy {

class DebugIntSlider : public DebugSliderBase<int> {
public:
    void Init(const std::string& title, Getter getter, Setter setter, int min, int max) override;
    void UpdateValue(bool isForceUpdate) override;
    void OnValueChanged(float value) override;
    void OnEndEdit(std::string text) override;
};

} // namespace convoy
