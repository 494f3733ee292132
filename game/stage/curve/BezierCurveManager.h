#pragma once
// Strings the segments of a chain of path points together and answers which point lies at a
// distance from the start of the path. Call Init once before asking positions.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/stage/curve/BezierCurvePoint.h"

namespace convoy {

class BezierCurveManager : public engine::Behaviour {
public:
    void Init();
    // The zero vector when no segment can answer.
    engine::Vector3 GetPos(float distance) const;

    float Length() const { return m_Length; }
    int PointCount() const { return m_PointCount; }
    // Each segment's share of the total length.
    const std::vector<float>& RatioList() const { return m_RatioList; }

    const std::vector<engine::Ref<BezierCurvePoint>>& PointList() const { return m_PointList; }
    void SetPointList(std::vector<engine::Ref<BezierCurvePoint>> pointList) { m_PointList = std::move(pointList); }

private:
    BezierCurvePoint* PointAt(int index) const;

    std::vector<engine::Ref<BezierCurvePoint>> m_PointList;
    int m_PointCount = 0; // segments: points - 1
    std::vector<float> m_RatioList;
    float m_Length = 0.0f;
};

} // namespace convoy
