#include "game/stage/curve/BezierCurveManager.h"

#include <cstddef>

namespace convoy {

BezierCurvePoint* BezierCurveManager::PointAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_PointList.size()) return nullptr;
    return m_PointList[static_cast<std::size_t>(index)].Get();
}

void BezierCurveManager::Init() {
    m_Length = 0.0f;
    m_PointCount = static_cast<int>(m_PointList.size()) - 1;
    // A missing point adds no length and gets a share of 0.
    for (const auto& point : m_PointList) {
        if (!point) continue;
        point->Calc();
        m_Length += point->Length();
    }
    m_RatioList.clear();
    for (int i = 0; i < m_PointCount; ++i) {
        const BezierCurvePoint* point = PointAt(i);
        m_RatioList.push_back(point ? point->Length() / m_Length : 0.0f);
    }
}

engine::Vector3 BezierCurveManager::GetPos(float distance) const {
    const float f = distance / m_Length;
    float s = 0.0f;
    for (std::size_t k = 0; k < m_RatioList.size(); ++k) {
        const float r = m_RatioList[k];
        if (r < f - s) {
            s += r;
            continue;
        }
        if (const BezierCurvePoint* point = PointAt(static_cast<int>(k)))
            if (auto pos = point->GetPosA((f - s) / r)) return *pos;
    }
    // The ratios' float sum can fall just short of 1, so the very end lands here.
    if (const BezierCurvePoint* last = PointAt(m_PointCount - 1))
        if (auto pos = last->GetPosA(f)) return *pos;
    return engine::Vector3::zero;
}

} // namespace convoy
