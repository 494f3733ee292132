#pragma once
// Draws a mesh: its own when one is set, else the one of the MeshFilter on its object.
// Submesh i uses material slot i; slots beyond the submeshes draw the last submesh again.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    // The mesh drawn: this renderer's own, else the MeshFilter's, else null.
    const std::shared_ptr<Mesh>& mesh() const;
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

    Bounds bounds() const override;
    void CollectDraws(DrawList& list, const RenderView& view) const override;

private:
    std::shared_ptr<Mesh> m_Mesh;
    mutable Ref<MeshFilter> m_Filter;
};

} // namespace engine
