#pragma once
// Base of everything that draws. A renderer holds material slots (shared assets), optional
// property blocks (one for the whole renderer and one per slot; a slot's own block wins
// over the renderer-wide one), sorting and shadow settings, and adds its draws to the frame's
// draw list when it is enabled on an active object.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class DrawList;
struct RenderView;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// The box that holds `local` after the affine transform `m`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // Material slots as assigned (after materials() they hold this renderer's copies).
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0, or null without slots.
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Replaces slot 0 (making it when there are no slots).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    int materialCount() const { return static_cast<int>(m_Materials.size()); }

    // Per-renderer copies: the first call copies every shared slot into a material this
    // renderer owns and puts the copy in the slot; the assets stay untouched. Later calls
    // return the same copies. Empty or destroyed slots are left as they are.
    const std::vector<std::shared_ptr<Material>>& materials();
    // materials()[0], or null without slots.
    std::shared_ptr<Material> material();

    // The renderer keeps a copy of the block; an empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // One slot's block; a negative index is ignored with an error.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Copies the renderer's block (or the slot's) into `dest`, which is emptied when there is none.
    void GetPropertyBlock(MaterialPropertyBlock& dest) const;
    void GetPropertyBlock(MaterialPropertyBlock& dest, int materialIndex) const;
    // Whether any block, renderer-wide or per slot, is set.
    bool HasPropertyBlock() const;
    bool HasPropertyBlock(int materialIndex) const;
    // The block that applies to a slot when drawing: the slot's own, else the renderer's, else null.
    const MaterialPropertyBlock* EffectivePropertyBlock(int materialIndex) const;

    // World-space box around what this renderer draws.
    virtual Bounds bounds() const;

    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    ShadowCastingMode shadowCastingMode() const { return m_ShadowCasting; }
    void SetShadowCastingMode(ShadowCastingMode mode) { m_ShadowCasting = mode; }
    bool receiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool on) { m_ReceiveShadows = on; }

    // Enabled, awake and on an active object: the draw walk takes it.
    bool ShouldDraw() const { return isActiveAndEnabled(); }

    // Adds this renderer's draws for one camera. The render system calls it for drawable
    // renderers only.
    virtual void CollectDraws(DrawList& list, const RenderView& view) const = 0;

    // Creation order among live renderers; ties in draw sorting fall back on it.
    std::uint64_t creationIndex() const { return m_CreationIndex; }

protected:
    Renderer();
    // Renderers with state of their own to advance (particles, trails) ask for a render-phase
    // update: the render system calls RenderPhaseUpdate once a frame, before the draw walk,
    // while the renderer is enabled on an active object.
    explicit Renderer(bool wantsRenderPhaseUpdate);
    virtual void RenderPhaseUpdate(float deltaTime) { (void)deltaTime; }

    // The render system must see every enable and disable, so subclasses hook these instead.
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}

private:
    friend class RenderSystem;
    std::vector<std::shared_ptr<Material>> m_Materials;
    std::vector<bool> m_SlotIsCopy;
    MaterialPropertyBlock m_Block;
    std::vector<MaterialPropertyBlock> m_SlotBlocks;
    int m_SortingOrder = 0;
    ShadowCastingMode m_ShadowCasting = ShadowCastingMode::On;
    bool m_ReceiveShadows = true;
    std::uint64_t m_CreationIndex;
    bool m_WantsRenderPhaseUpdate = false;
    std::size_t m_RegistryIndex = 0;
    std::size_t m_UpdateRegistryIndex = 0;
};

} // namespace engine
