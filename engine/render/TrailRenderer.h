#pragma once
// A ribbon behind a moving object. Once a frame (render phase) the trail drops points older
// than `time` and, while emitting, follows its transform: the newest point tracks the object
// and becomes a fixed point once the object has moved minVertexDistance from the previous one.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrailPoint {
    Vector3 position;
    float time = 0; // Time::time() when the point was laid down
};

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    // Over the trail's length, 0 at the object and 1 at the oldest point.
    const AnimationCurve& widthCurve() const { return m_WidthCurve; }
    void SetWidthCurve(AnimationCurve curve) { m_WidthCurve = std::move(curve); }
    float widthMultiplier() const { return m_WidthMultiplier; }
    void SetWidthMultiplier(float m) { m_WidthMultiplier = m; }
    // Linear width from start (at the object) to end.
    void SetWidths(float startWidth, float endWidth);
    // Over the length as the width curve.
    const Gradient& colorGradient() const { return m_ColorGradient; }
    void SetColorGradient(Gradient gradient) { m_ColorGradient = std::move(gradient); }
    float minVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float d) { m_MinVertexDistance = d; }
    bool emitting() const { return m_Emitting; }
    void SetEmitting(bool on) { m_Emitting = on; }
    // Destroys the object once the trail has faded away completely.
    bool autodestruct() const { return m_Autodestruct; }
    void SetAutodestruct(bool on) { m_Autodestruct = on; }

    void Clear() { m_Points.clear(); }
    int positionCount() const { return static_cast<int>(m_Points.size()); }
    // Oldest first.
    Vector3 GetPosition(int index) const { return m_Points[static_cast<std::size_t>(index)].position; }
    const std::vector<TrailPoint>& points() const { return m_Points; }
    // Width and colour at a fraction of the length (0 at the object).
    float WidthAt(float t) const { return m_WidthCurve.Evaluate(t) * m_WidthMultiplier; }
    Color ColorAt(float t) const { return m_ColorGradient.Evaluate(t); }

    Bounds bounds() const override;
    void CollectDraws(DrawList& list, const RenderView& view) const override;

    // The per-frame step at the given clock; the render system passes Time::time().
    void UpdatePoints(float now);

protected:
    void RenderPhaseUpdate(float deltaTime) override;

private:
    float m_Time = 5;
    AnimationCurve m_WidthCurve = AnimationCurve::Constant(0, 1, 1);
    float m_WidthMultiplier = 1;
    Gradient m_ColorGradient;
    float m_MinVertexDistance = 0.1f;
    bool m_Emitting = true;
    bool m_Autodestruct = false;
    std::vector<TrailPoint> m_Points;
};

} // namespace engine
