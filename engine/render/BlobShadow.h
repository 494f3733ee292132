#pragma once
// A soft dark disc on the ground under an object, standing in for a real shadow. It lies flat
// on a horizontal plane at `groundHeight` (world y) under the object's position, stretched to
// its footprint and turned with its heading only: the object's tilt, hops and the bobbing of
// its children do not move it. Scaled by the object's world scale.
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class BlobShadow : public Renderer {
public:
    BlobShadow() = default;

    // Full size on the ground: across the object's heading (x) and along it (y).
    Vector2 size() const { return m_Size; }
    void SetSize(const Vector2& size) { m_Size = size; }
    // Darkness at the centre, 0 to 1.
    float opacity() const { return m_Opacity; }
    void SetOpacity(float opacity);
    // The outer part of the radius over which the disc fades out, 0 (a hard edge) to 1.
    float softness() const { return m_Softness; }
    void SetSoftness(float softness);
    float groundHeight() const { return m_GroundHeight; }
    void SetGroundHeight(float y) { m_GroundHeight = y; }

    Bounds bounds() const override;
    void CollectDraws(DrawList& list, const RenderView& view) const override;

private:
    Vector2 m_Size{1, 1};
    float m_Opacity = 0.5f;
    float m_Softness = 0.5f;
    float m_GroundHeight = 0;
};

} // namespace engine
