#pragma once

namespace convoy {

// One lane of the road, as set on the stage manager.
class LaneData {
public:
    LaneData() = default;
    explicit LaneData(float widthRatio) : m_WidthRatio(widthRatio) {}

    // Relative to the other lanes' ratios.
    float WidthRatio() const { return m_WidthRatio; }

private:
    float m_WidthRatio = 0.0f;
};

} // namespace convoy
