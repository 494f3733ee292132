/*
 * Finds the mesh to draw, gives its world bounds and adds one draw command per living material
 * slot.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Lets mesh() return a reference even when there is no mesh.
const std::shared_ptr<Mesh> kNoMesh;
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : m_Mesh(std::move(mesh)) {
    if (material) SetSharedMaterial(std::move(material));
}

const std::shared_ptr<Mesh>& MeshRenderer::mesh() const {
    if (m_Mesh) return m_Mesh;
    // The filter is looked up until one is found, then kept; its mesh is read on every call, so a
    // swapped mesh shows at once.
    if (!m_Filter) m_Filter = GetComponent<MeshFilter>();
    return m_Filter ? m_Filter->sharedMesh() : kNoMesh;
}

Bounds MeshRenderer::bounds() const {
    const auto& m = mesh();
    if (!m) return Renderer::bounds();
    return TransformBounds(m->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::CollectDraws(DrawList& list, const RenderView& view) const {
    const auto& m = mesh();
    if (!m || m->subMeshCount() == 0) return;
    const Matrix4x4 world = transform().localToWorldMatrix();
    // Distance along the view direction, not straight-line distance; all slots share it.
    const float depth = Vector3::Dot(bounds().center - view.position, view.forward);
    const auto& slots = sharedMaterials();
    for (int i = 0; i < materialCount(); ++i) {
        const auto& material = slots[static_cast<std::size_t>(i)];
        if (!Material::IsAlive(material)) continue;
        DrawCommand c;
        c.kind = DrawKind::Mesh;
        c.renderer = this;
        c.mesh = m.get();
        // With 2 submeshes and 3 materials, the slots draw submeshes 0, 1 and 1.
        c.subMesh = i < m->subMeshCount() ? i : m->subMeshCount() - 1;
        // Plain pointers: mesh and material must stay alive until the list is drawn.
        c.material = material.get();
        c.propertyBlock = EffectivePropertyBlock(i);
        c.world = world;
        c.renderQueue = material->renderQueue();
        c.sortingOrder = sortingOrder();
        c.viewDepth = depth;
        list.Add(c);
    }
}

} // namespace engine
