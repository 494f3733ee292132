/*
 * Evaluates cubic segments and converts between distance along them and curve parameter.
 * CalcCurveLengths walks the curve in equal parameter steps and records the distance covered;
 * CalcCurveLengthsByEquality inverts that table into one with equal distance steps by looking up
 * each distance in turn. The lookups search linearly for the two rows around a distance and
 * interpolate between them, so they rely on distances that never fall from row to row.
 */
#include "game/stage/curve/BezierCurveUtil.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/StringFormat.h"

namespace convoy {

namespace {

// Between rows (distance 2, T 0.2) and (4, 0.3), distance 3 gives 0.25. The rows must differ in
// distance, as their difference is the divisor.
float Interpolate(const DistanceInterpolationData& prev, const DistanceInterpolationData& cur, float distance) {
    return prev.T + (cur.T - prev.T) * ((distance - prev.Distance) / (cur.Distance - prev.Distance));
}

} // namespace

engine::Vector3 BezierCurveUtil::GetPoint(const BezierCurve& bezierCurve, float t) {
    const float u = 1.0f - t;
    const float uu = u * u;
    const float tt = t * t;
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At t = 0 and t
    // = 1 the result is P0 and P3.
    return bezierCurve.P0 * (uu * u) + bezierCurve.P1 * (3.0f * uu * t) + bezierCurve.P2 * (3.0f * u * tt) +
           bezierCurve.P3 * (tt * t);
}

float BezierCurveUtil::CalcLength(const BezierCurve& bezierCurve, int segment) {
    if (segment <= 0) return 0.0f;
    // With one sample the step is infinite, but only t = 0 is ever evaluated.
    const float step = 1.0f / static_cast<float>(segment - 1);
    // Starting at P0, which is also the sample at t = 0, makes the first pass add no length.
    engine::Vector3 prev = bezierCurve.P0;
    float t = 0.0f;
    float length = 0.0f;
    for (int i = 0; i < segment; ++i) {
        const engine::Vector3 p = GetPoint(bezierCurve, t);
        length += (p - prev).Magnitude();
        prev = p;
        t += step;
    }
    return length;
}

void BezierCurveUtil::CalcCurveLengths(const BezierCurve& bezierCurve,
                                       std::vector<DistanceInterpolationData>& dataList) {
    if (dataList.empty()) return;
    // n rows span n - 1 steps: five rows give 0.25. A single row makes the step infinite, but it
    // is added only after that row is written.
    const float step = 1.0f / static_cast<float>(dataList.size() - 1);
    engine::Vector3 prev = bezierCurve.P0;
    float t = 0.0f;
    float distance = 0.0f;
    for (DistanceInterpolationData& data : dataList) {
        const engine::Vector3 p = GetPoint(bezierCurve, t);
        distance += (p - prev).Magnitude();
        // Repeated addition can carry t slightly past 1, so the stored parameter is clamped.
        data = DistanceInterpolationData(distance, engine::Mathf::Clamp01(t));
        prev = p;
        t += step;
    }
    // Rounding may also leave the last t just under 1; pinning it makes the table end exactly at
    // the curve's end.
    dataList.back().T = 1.0f;
}

float BezierCurveUtil::CalcCurveLengthByEquality(const std::vector<DistanceInterpolationData>& dataList,
                                                 float length, bool isDebug) {
    // Length 0 is answered here because the search would stop at row 0, whose distance is 0, and
    // interpolate that row with itself, giving 0 / 0.
    if (dataList.empty() || length <= 0.0f) return 0.0f;

    std::size_t curIndex = dataList.size() - 1;
    std::size_t prevIndex = curIndex;
    bool isBreak = false;
    for (std::size_t i = 0; i < dataList.size(); ++i) {
        // Picks the first row at or past the length: with distances 0, 2, 5, 9, length 4 lies
        // between rows 1 and 2. The row before is strictly nearer, so the divisor isn't zero even
        // where distances repeat.
        if (dataList[i].Distance >= length) {
            curIndex = i;
            prevIndex = i == 0 ? 0 : i - 1;
            isBreak = true;
            break;
        }
    }
    const DistanceInterpolationData& prev = dataList[prevIndex];
    const DistanceInterpolationData& cur = dataList[curIndex];
    const float t = Interpolate(prev, cur, length);
    if (isDebug && std::isnan(t)) {
        engine::Log::Info(engine::Format("<color=red>Nan!!! {0}, isBreak: {1}, prevIndex: {2}, curIndex: {3}:</color> "
                                         "(({4} - {5}) * (({6} - {7}) / ({8} - {9})))",
                                         length, isBreak, static_cast<int>(prevIndex), static_cast<int>(curIndex),
                                         cur.T, prev.T, length, prev.Distance, cur.Distance, prev.Distance));
    }
    return t;
}

void BezierCurveUtil::CalcCurveLengthsByEquality(const std::vector<DistanceInterpolationData>& inDataList,
                                                 std::vector<DistanceInterpolationData>& outDataList) {
    if (inDataList.empty() || outDataList.empty() || inDataList.size() != outDataList.size()) return;
    const float total = inDataList.back().Distance;
    const float step = total / static_cast<float>(outDataList.size() - 1);
    float distance = 0.0f;
    for (DistanceInterpolationData& data : outDataList) {
        // A total of 12 over five rows asks for distances 0, 3, 6, 9 and 12.
        data = DistanceInterpolationData(distance, CalcCurveLengthByEquality(inDataList, distance, false));
        distance += step;
    }
    // The summed distance can overshoot the total by rounding, and that lookup would give NaN, so
    // the last row is overwritten with the exact end.
    outDataList.back() = DistanceInterpolationData(total, 1.0f);
}

float BezierCurveUtil::GetT(const std::vector<DistanceInterpolationData>& dataList, float distance) {
    if (dataList.empty()) return 0.0f;
    std::size_t curIndex = dataList.size() - 1;
    std::size_t prevIndex = curIndex;
    for (std::size_t i = 0; i < dataList.size(); ++i) {
        // Strictly greater, so a distance equal to a row's starts the interval after that row.
        if (dataList[i].Distance > distance) {
            curIndex = i;
            prevIndex = i == 0 ? 0 : i - 1;
            break;
        }
    }
    const DistanceInterpolationData& prev = dataList[prevIndex];
    const DistanceInterpolationData& cur = dataList[curIndex];
    // At or past the last distance no row is found, both indices stay on the last row, and the
    // answer is the end of the curve.
    if (prev.T == cur.T) return 1.0f;
    return Interpolate(prev, cur, distance);
}

// 0.12341 becomes 0.1235.
float BezierCurveUtil::ToRoundUp(float value) { return std::ceil(value * 10000.0f) / 10000.0f; }

} // namespace convoy

