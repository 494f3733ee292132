#pragma once
// Holds a point template and the points made from it, for laying out paths by hand.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "game/stage/curve/BezierCurvePoint.h"

namespace convoy {

class BezierCurvePointGenerator : public engine::Behaviour {
public:
    const engine::Template<BezierCurvePoint>& PointTemplate() const { return m_PointTemplate; }
    void SetPointTemplate(engine::Template<BezierCurvePoint> pointTemplate) {
        m_PointTemplate = std::move(pointTemplate);
    }
    const std::vector<engine::Ref<BezierCurvePoint>>& PointList() const { return m_PointList; }
    void SetPointList(std::vector<engine::Ref<BezierCurvePoint>> pointList) { m_PointList = std::move(pointList); }

private:
    engine::Template<BezierCurvePoint> m_PointTemplate;
    std::vector<engine::Ref<BezierCurvePoint>> m_PointList;
};

} // namespace convoy
