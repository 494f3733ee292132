#pragma once

namespace convoy {

// One row of a segment's distance table: a distance along the segment and its curve parameter.
class DistanceInterpolationData {
public:
    DistanceInterpolationData() = default;
    DistanceInterpolationData(float distance, float t) : Distance(distance), T(t) {}

    float Distance = 0.0f;
    float T = 0.0f;
};

} // namespace convoy
