/*
 * Keeps a time-ordered list of the places an object has been and offers it to the draw list as one
 * ribbon. The render phase calls UpdatePoints, which drops old points from the front before it
 * adds or moves the head at the back. CollectDraws only records a command that points at this
 * renderer, so the points must stay unchanged until the backend has drawn them.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& DefaultTrailMaterial() {
    static const std::shared_ptr<Material> material = Material::Create("Particles/Trail", "Default-Trail");
    return material;
}
} // namespace

TrailRenderer::TrailRenderer() : Renderer(true) {
    SetSharedMaterial(DefaultTrailMaterial());
    SetShadowCastingMode(ShadowCastingMode::Off);
}

void TrailRenderer::SetWidths(float startWidth, float endWidth) {
    m_WidthMultiplier = 1;
    m_WidthCurve = AnimationCurve::Linear(0, startWidth, 1, endWidth);
}

void TrailRenderer::RenderPhaseUpdate(float) { UpdatePoints(Time::time()); }

void TrailRenderer::UpdatePoints(float now) {
    const bool hadPoints = !m_Points.empty();
    // Points lie oldest first, so the expired ones are a run at the front and one erase removes
    // them.
    std::size_t expired = 0;
    while (expired < m_Points.size() && now - m_Points[expired].time > m_Time) ++expired;
    if (expired > 0) m_Points.erase(m_Points.begin(), m_Points.begin() + static_cast<std::ptrdiff_t>(expired));

    if (m_Emitting) {
        const Vector3 here = transform().position();
        // The first two updates each add a point: one fixed, one as the moving head. Later updates
        // move the head.
        if (m_Points.size() < 2) {
            m_Points.push_back({here, now});
        } else {
            // The last point follows the object; once it is far enough from the one before, it
            // stays where it is and a new head starts on top of it.
            m_Points.back() = {here, now};
            if (Vector3::Distance(m_Points[m_Points.size() - 2].position, here) >= m_MinVertexDistance)
                m_Points.push_back({here, now});
        }
    }
    // While emitting, a point was just written, so this can fire only with emission off; a trail
    // that never had points keeps its object.
    if (m_Autodestruct && hadPoints && m_Points.empty()) Destroy(sceneObject());
}

Bounds TrailRenderer::bounds() const {
    if (m_Points.empty()) return Renderer::bounds();
    Bounds b(m_Points.front().position, Vector3::zero);
    for (const TrailPoint& p : m_Points) b.Encapsulate(p.position);
    float widest = 0;
    // The widest key, scaled by the multiplier, pads the box because the points mark only the
    // ribbon's middle line.
    for (const Keyframe& k : m_WidthCurve.keys()) widest = std::max(widest, k.value);
    b.Expand(widest * m_WidthMultiplier);
    return b;
}

void TrailRenderer::CollectDraws(DrawList& list, const RenderView& view) const {
    if (m_Points.size() < 2) return;
    const auto& material = sharedMaterial();
    if (!Material::IsAlive(material)) return;
    DrawCommand c;
    c.kind = DrawKind::Trail;
    c.renderer = this;
    c.material = material.get();
    c.propertyBlock = EffectivePropertyBlock(0);
    c.renderQueue = material->renderQueue();
    c.sortingOrder = sortingOrder();
    c.viewDepth = Vector3::Dot(bounds().center - view.position, view.forward);
    list.Add(c);
}

} // namespace engine
