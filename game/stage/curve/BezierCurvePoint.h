#pragma once
// A point of a Bezier path with its two handles. The segment from this point to the next one is
// measured and tabulated by Calc, so positions along it can be asked for by parameter or by
// fraction of its length.
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/stage/curve/BezierCurve.h"
#include "game/stage/curve/BezierCurvePointHandle.h"
#include "game/stage/curve/DistanceInterpolationData.h"

namespace convoy {

class BezierCurvePoint : public engine::Behaviour {
public:
    using DebugLine = std::pair<engine::Vector3, engine::Vector3>;

    // Without both handles here and on the next point, there is no segment and Length is 0.
    void Calc();
    void Init() {}
    // The curve point at parameter t; none without a segment.
    std::optional<engine::Vector3> GetPos(float t) const;
    // The point at fraction t of the segment's length; none without a segment.
    std::optional<engine::Vector3> GetPosA(float t) const;

    // Run after the handles or their colours are edited: the handles take their colours and
    // learn that they belong to this point.
    void OnValidate();
    // The sampled path as line pieces, when drawing is enabled and a segment exists.
    void CollectDebugLines(std::vector<DebugLine>& lines) const;

    float Length() const { return m_Length; }
    engine::Transform* Handle1Trans() const { return m_Handle1 ? &m_Handle1->transform() : nullptr; }
    engine::Transform* Handle2Trans() const { return m_Handle2 ? &m_Handle2->transform() : nullptr; }
    const std::optional<BezierCurve>& Curve() const { return m_Curve; }
    const std::vector<DistanceInterpolationData>& DataList() const { return m_DataList; }
    const std::vector<DistanceInterpolationData>& DataListByEquality() const { return m_DataListByEquality; }

    BezierCurvePointHandle* Handle1() const { return m_Handle1.Get(); }
    BezierCurvePointHandle* Handle2() const { return m_Handle2.Get(); }
    BezierCurvePoint* NextPoint() const { return m_NextPoint.Get(); }
    int Segment() const { return m_Segment; }
    bool EnableGizmo() const { return m_EnableGizmo; }

    // Editor-set fields.
    void SetHandles(BezierCurvePointHandle* handle1, BezierCurvePointHandle* handle2) {
        m_Handle1 = handle1;
        m_Handle2 = handle2;
    }
    void SetNextPoint(BezierCurvePoint* nextPoint) { m_NextPoint = nextPoint; }
    void SetSegment(int segment) { m_Segment = segment; }
    void SetEnableGizmo(bool enable) { m_EnableGizmo = enable; }
    void SetColors(const engine::Color& origin, const engine::Color& path, const engine::Color& segment) {
        m_OriginColor = origin;
        m_PathColor = path;
        m_SegmentColor = segment;
    }
    void SetHandleColors(const engine::Color& handle1, const engine::Color& handle2) {
        m_Handle1Color = handle1;
        m_Handle2Color = handle2;
    }
    const engine::Color& OriginColor() const { return m_OriginColor; }
    const engine::Color& PathColor() const { return m_PathColor; }
    const engine::Color& SegmentColor() const { return m_SegmentColor; }

private:
    engine::Ref<BezierCurvePointHandle> m_Handle1; // incoming: second control point of the previous segment
    engine::Ref<BezierCurvePointHandle> m_Handle2; // outgoing: first control point of this segment
    engine::Color m_OriginColor;
    engine::Color m_PathColor;
    engine::Color m_SegmentColor;
    engine::Color m_Handle1Color;
    engine::Color m_Handle2Color;
    engine::Ref<BezierCurvePoint> m_NextPoint;
    int m_Segment = 0; // sampling intervals; the tables have one entry more
    bool m_EnableGizmo = false;
    std::vector<DistanceInterpolationData> m_DataList;           // equal parameter steps
    std::vector<DistanceInterpolationData> m_DataListByEquality; // equal distance steps
    std::optional<BezierCurve> m_Curve;
    float m_Length = 0.0f;
};

} // namespace convoy
