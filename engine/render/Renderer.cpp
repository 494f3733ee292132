/*
 * Keeps a renderer's material slots and property blocks, and reports its lifetime and enabled
 * state to RenderSystem. Construction and destruction register and unregister it; enabling and
 * disabling first update its live state there, then run the subclass hook. The material list and
 * its copy flags are parallel and must change together, while the per-slot blocks form a separate
 * list that grows on demand, whatever the number of materials. The sprite and text renderers build
 * on TransformBounds and EffectivePropertyBlock for their boxes and draw commands.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::uint64_t NextCreationIndex() {
    static std::uint64_t next = 0;
    return ++next;
}
const std::shared_ptr<Material> kNoMaterial;
} // namespace

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds b;
    b.center = m.MultiplyPoint3x4(local.center);
    // Absolute matrix entries add up the farthest reach of the turned box on each world axis. A
    // quarter turn about z takes extents (2, 1, 0) to (1, 2, 0): row 0 gives 0 * 2 + 1 * 1 and row
    // 1 gives 1 * 2 + 0 * 1.
    for (int row = 0; row < 3; ++row)
        b.extents[row] = Mathf::Abs(m(row, 0)) * local.extents.x + Mathf::Abs(m(row, 1)) * local.extents.y +
                         Mathf::Abs(m(row, 2)) * local.extents.z;
    return b;
}

Renderer::Renderer() : Renderer(false) {}

Renderer::Renderer(bool wantsRenderPhaseUpdate)
    : m_CreationIndex(NextCreationIndex()), m_WantsRenderPhaseUpdate(wantsRenderPhaseUpdate) {
    // Subclass members do not exist yet at this point, so registration must not rely on anything a
    // subclass overrides.
    RenderSystem::Register(*this);
}

Renderer::~Renderer() {
    RenderSystem::Unregister(*this);
}

void Renderer::OnEnable() {
    RenderSystem::SetLive(*this, true);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    RenderSystem::SetLive(*this, false);
    OnRendererDisable();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_Materials = std::move(materials);
    // New assignments count as shared again, so the next materials() call copies them afresh.
    m_SlotIsCopy.assign(m_Materials.size(), false);
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    return m_Materials.empty() ? kNoMaterial : m_Materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_Materials.empty()) {
        m_Materials.push_back(std::move(material));
        m_SlotIsCopy.push_back(false);
    } else {
        m_Materials.front() = std::move(material);
        m_SlotIsCopy.front() = false;
    }
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < m_Materials.size(); ++i) {
        // A slot already copied is skipped, which keeps the pointers handed out earlier valid. A
        // null or destroyed slot keeps its flag false.
        if (m_SlotIsCopy[i] || !Material::IsAlive(m_Materials[i])) continue;
        auto copy = std::make_shared<Material>(*m_Materials[i]);
        copy->SetName(m_Materials[i]->name() + " (Instance)");
        m_Materials[i] = std::move(copy);
        m_SlotIsCopy[i] = true;
    }
    return m_Materials;
}

std::shared_ptr<Material> Renderer::material() {
    const auto& all = materials();
    return all.empty() ? nullptr : all.front();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    m_Block = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) {
        Log::Error("Renderer::SetPropertyBlock: negative material index");
        return;
    }
    const auto index = static_cast<std::size_t>(materialIndex);
    // Growing fills the gap with empty blocks: index 2 on an empty list makes three entries, and
    // slots 0 and 1 still fall back to the renderer-wide block. It can also move the list, which
    // ends pointers taken earlier from EffectivePropertyBlock.
    if (index >= m_SlotBlocks.size()) m_SlotBlocks.resize(index + 1);
    m_SlotBlocks[index] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& dest) const {
    dest = m_Block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& dest, int materialIndex) const {
    if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < m_SlotBlocks.size())
        dest = m_SlotBlocks[static_cast<std::size_t>(materialIndex)];
    else
        dest.Clear();
}

bool Renderer::HasPropertyBlock() const {
    if (!m_Block.isEmpty()) return true;
    for (const auto& b : m_SlotBlocks)
        if (!b.isEmpty()) return true;
    return false;
}

bool Renderer::HasPropertyBlock(int materialIndex) const {
    return materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < m_SlotBlocks.size() &&
           !m_SlotBlocks[static_cast<std::size_t>(materialIndex)].isEmpty();
}

const MaterialPropertyBlock* Renderer::EffectivePropertyBlock(int materialIndex) const {
    // An empty slot block counts as none, so clearing a slot brings the renderer-wide block back
    // for it.
    if (HasPropertyBlock(materialIndex)) return &m_SlotBlocks[static_cast<std::size_t>(materialIndex)];
    return m_Block.isEmpty() ? nullptr : &m_Block;
}

Bounds Renderer::bounds() const {
    return Bounds(transform().position(), Vector3::zero);
}

} // namespace engine
