#pragma once
// Sampling and distance tables for cubic Bezier segments, so positions can be asked for by
// distance (constant speed) rather than by parameter. An empty table stands for a missing one.
#include <vector>

#include "engine/core/Vector3.h"
#include "game/stage/curve/BezierCurve.h"
#include "game/stage/curve/DistanceInterpolationData.h"

namespace convoy {

class BezierCurveUtil {
public:
    static engine::Vector3 GetPoint(const BezierCurve& bezierCurve, float t);
    // Length of the polyline through `segment` equally spaced parameter samples from 0 to 1.
    static float CalcLength(const BezierCurve& bezierCurve, int segment);
    // Fills every entry with (accumulated distance, parameter) at equal parameter steps.
    static void CalcCurveLengths(const BezierCurve& bezierCurve, std::vector<DistanceInterpolationData>& dataList);
    // Parameter at `length` by linear interpolation in the table. Beyond the table's end this
    // divides by zero and gives NaN, which `isDebug` reports to the log.
    static float CalcCurveLengthByEquality(const std::vector<DistanceInterpolationData>& dataList, float length,
                                           bool isDebug);
    // Resamples `inDataList` at equal distance steps into `outDataList` of the same length.
    static void CalcCurveLengthsByEquality(const std::vector<DistanceInterpolationData>& inDataList,
                                           std::vector<DistanceInterpolationData>& outDataList);
    static float GetT(const std::vector<DistanceInterpolationData>& dataList, float distance);
    // Up to the next multiple of 0.0001.
    static float ToRoundUp(float value);
};

} // namespace convoy
