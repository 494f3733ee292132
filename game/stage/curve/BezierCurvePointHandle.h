#pragma once
// A control handle of a path point; the point is told which handles are its own on validation.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace convoy {

class BezierCurvePoint;

class BezierCurvePointHandle : public engine::Behaviour {
public:
    const engine::Color& Color() const { return m_Color; }
    void SetColor(const engine::Color& color) { m_Color = color; }
    BezierCurvePoint* Point() const { return m_Point.Get(); }
    void SetPoint(BezierCurvePoint* point) { m_Point = point; }

    bool EnableGizmo() const { return m_EnableGizmo; }
    void SetEnableGizmo(bool enable) { m_EnableGizmo = enable; }

private:
    engine::Color m_Color;
    engine::Ref<BezierCurvePoint> m_Point;
    bool m_EnableGizmo = false;
};

} // namespace convoy
