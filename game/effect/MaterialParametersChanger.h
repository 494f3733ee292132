#pragma once
// Changes shader values of one renderer's materials by property id, in one of three ways:
// on the shared materials (every renderer using them changes), on per-renderer copies this
// changer owns and destroys, or through per-slot property blocks that leave every material
// untouched. The game always uses blocks. The owner calls Destroy when it is destroyed and
// before replacing a changer; in Block mode that removes the blocks from the renderer.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace convoy {

class MaterialParametersChanger {
public:
    enum class UseMode : int { Shared = 0, Copy = 1, Block = 2 };

    using MaterialArray = std::optional<std::vector<std::shared_ptr<engine::Material>>>;
    using BlockArray = std::optional<std::vector<engine::MaterialPropertyBlock>>;

    MaterialParametersChanger(engine::Renderer* renderer, UseMode useMode);
    MaterialParametersChanger(engine::Renderer& renderer, UseMode useMode)
        : MaterialParametersChanger(&renderer, useMode) {}

    void SetUseSharedMaterial(UseMode useMode, bool isForce);
    // Releases what the current mode owns; Mode stays as it is.
    void Destroy();

    UseMode Mode() const { return m_Mode; }
    engine::Renderer* Renderer() const { return m_Renderer.Get(); }
    // Shared: the shared materials; Copy: the copies; none in Block mode.
    const MaterialArray& Materials() const { return m_Materials; }
    // Block: one per material slot; none otherwise.
    const BlockArray& MaterialPropertyBlocks() const { return m_MaterialPropertyBlocks; }

    // Every slot, or one slot. Outside callers pass isSkipRangeCheck = false; true is for
    // callers that know the index is valid.
    void SetColor(int nameId, engine::Color32 value);
    void SetColor(int index, int nameId, engine::Color32 value, bool isSkipRangeCheck);
    void SetFloat(int nameId, float value);
    void SetFloat(int index, int nameId, float value, bool isSkipRangeCheck);
    void SetInt(int nameId, int value);
    void SetInt(int index, int nameId, int value, bool isSkipRangeCheck);
    void SetTexture(int nameId, std::shared_ptr<engine::Texture> value);
    void SetTexture(int index, int nameId, std::shared_ptr<engine::Texture> value, bool isSkipRangeCheck);
    // Not in Block mode: blocks set tiling and offset through SetVector on "<texture>_ST".
    void SetTextureOffset(int nameId, engine::Vector2 value);
    void SetTextureOffset(int index, int nameId, engine::Vector2 value, bool isSkipRangeCheck);
    void SetTextureScale(int nameId, engine::Vector2 value);
    void SetTextureScale(int index, int nameId, engine::Vector2 value, bool isSkipRangeCheck);
    void SetVector(int nameId, engine::Vector4 value);
    void SetVector(int index, int nameId, engine::Vector4 value, bool isSkipRangeCheck);

private:
    void ReleaseCurrentMode();
    int SlotCount() const;
    bool Accepts(int index, bool isSkipRangeCheck) const;
    template <class Apply>
    void ForAllSlots(Apply&& apply);
    template <class Apply>
    void ForSlot(int index, bool isSkipRangeCheck, Apply&& apply);

    engine::Ref<engine::Renderer> m_Renderer;
    MaterialArray m_Materials;
    BlockArray m_MaterialPropertyBlocks;
    UseMode m_Mode = UseMode::Shared;
};

} // namespace convoy
