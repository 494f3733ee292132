/*
 * Projects an object's world transform onto the ground as a centre and two perpendicular half
 * axes. The bounds and the draw both start from that same footprint, so the box encloses the disc
 * that is drawn.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

struct Footprint {
    Vector3 centre;
    Vector2 across, along; // half extents on the ground, as (x, z)
};

// Column lengths give the world scale along the object's own x and z, so a size of 2 with scale 3
// yields a half extent of 3.
Footprint FootprintOf(const Transform& t, Vector2 size, float groundHeight) {
    const Matrix4x4 m = t.localToWorldMatrix();
    const Vector4 cx = m.GetColumn(0), cz = m.GetColumn(2), origin = m.GetColumn(3);
    const float scaleX = std::sqrt(cx.x * cx.x + cx.y * cx.y + cx.z * cx.z);
    const float scaleZ = std::sqrt(cz.x * cz.x + cz.y * cz.y + cz.z * cz.z);
    // The heading on the ground; an object pointing straight up or down keeps its right axis.
    float hx = cz.x, hz = cz.z;
    float length = std::sqrt(hx * hx + hz * hz);
    // Facing straight up or down leaves no ground heading. A quarter turn of the right axis is
    // used instead, which makes `across` come out along that right axis.
    if (length < 1e-4f) {
        hx = -cx.z;
        hz = cx.x;
        length = std::sqrt(hx * hx + hz * hz);
    }
    // A zero scale can empty both axes, so +z stands in and the division below stays finite.
    if (length < 1e-4f) {
        hx = 0;
        hz = 1;
        length = 1;
    }
    hx /= length;
    hz /= length;
    const float halfAcross = size.x * 0.5f * scaleX, halfAlong = size.y * 0.5f * scaleZ;
    return {{origin.x, groundHeight, origin.z},
            {hz * halfAcross, -hx * halfAcross},
            {hx * halfAlong, hz * halfAlong}};
}

} // namespace

void BlobShadow::SetOpacity(float opacity) {
    m_Opacity = std::clamp(opacity, 0.0f, 1.0f);
}
void BlobShadow::SetSoftness(float softness) {
    m_Softness = std::clamp(softness, 0.0f, 1.0f);
}

Bounds BlobShadow::bounds() const {
    const Footprint f = FootprintOf(transform(), m_Size, m_GroundHeight);
    // Adding absolute parts covers the corners of the turned rectangle: half sizes 1 and 1 at 45
    // degrees give about 1.41.
    const float ex = std::abs(f.across.x) + std::abs(f.along.x),
                ez = std::abs(f.across.y) + std::abs(f.along.y);
    Bounds b;
    b.center = f.centre;
    b.extents = {ex, 0.05f, ez};
    return b;
}

void BlobShadow::CollectDraws(DrawList& list, const RenderView&) const {
    if (m_Opacity <= 0 || m_Size.x <= 0 || m_Size.y <= 0) return;
    const Footprint f = FootprintOf(transform(), m_Size, m_GroundHeight);
    list.AddBlobShadow({f.centre, f.across, f.along, m_Opacity, m_Softness});
}

} // namespace engine
