/*
 * Builds the cubic segment from this point to the next and answers positions on it. Calc has to
 * run first: it fixes the curve from the current transforms and fills two tables, the second
 * resampled from the first. GetPos evaluates the curve directly, while GetPosA goes through the
 * equal-distance table. Moving a point or handle afterwards changes nothing here until Calc runs
 * again.
 */
#include "game/stage/curve/BezierCurvePoint.h"

#include <cstddef>

#include "game/stage/curve/BezierCurveUtil.h"

namespace convoy {

void BezierCurvePoint::Calc() {
    BezierCurvePoint* next = m_NextPoint.Get();
    if (!m_Handle1 || !m_Handle2 || !next || !next->m_Handle1) {
        m_Length = 0.0f;
        return;
    }
    m_Curve = BezierCurve(transform().position(), m_Handle2->transform().position(),
                          next->m_Handle1->transform().position(), next->transform().position());
    // The sample count is one more than the intervals: 10 intervals need 11 samples, the same
    // number as the table rows below.
    m_Length = BezierCurveUtil::CalcLength(*m_Curve, m_Segment + 1);
    // A negative sampling count is an authoring slip; it gives empty tables rather than a huge one.
    const std::size_t entries = m_Segment + 1 > 0 ? static_cast<std::size_t>(m_Segment + 1) : 0;
    m_DataList.assign(entries, DistanceInterpolationData());
    m_DataListByEquality.assign(entries, DistanceInterpolationData());
    BezierCurveUtil::CalcCurveLengths(*m_Curve, m_DataList);
    // Reads the table filled by the line above, so the two calls can't be swapped.
    BezierCurveUtil::CalcCurveLengthsByEquality(m_DataList, m_DataListByEquality);
}

std::optional<engine::Vector3> BezierCurvePoint::GetPos(float t) const {
    if (!m_Curve) return std::nullopt;
    return BezierCurveUtil::GetPoint(*m_Curve, t);
}

std::optional<engine::Vector3> BezierCurvePoint::GetPosA(float t) const {
    if (!m_Curve) return std::nullopt;
    const float total = m_DataListByEquality.empty() ? 0.0f : m_DataListByEquality.back().Distance;
    // The fraction becomes a distance, then a parameter: at a total of 20, t = 0.25 looks up
    // distance 5.
    const float param = BezierCurveUtil::CalcCurveLengthByEquality(m_DataListByEquality, total * t, true);
    return BezierCurveUtil::GetPoint(*m_Curve, param);
}

void BezierCurvePoint::OnValidate() {
    if (m_Handle1) {
        m_Handle1->SetColor(m_Handle1Color);
        m_Handle1->SetPoint(this);
    }
    if (m_Handle2) {
        m_Handle2->SetColor(m_Handle2Color);
        m_Handle2->SetPoint(this);
    }
}

void BezierCurvePoint::CollectDebugLines(std::vector<DebugLine>& lines) const {
    if (!m_EnableGizmo || !m_Curve) return;
    // Empty for the first sample, so n table rows give n - 1 lines.
    std::optional<engine::Vector3> prev;
    for (const DistanceInterpolationData& data : m_DataListByEquality) {
        const engine::Vector3 p = BezierCurveUtil::GetPoint(*m_Curve, data.T);
        if (prev) lines.emplace_back(*prev, p);
        prev = p;
    }
}

} // namespace convoy
