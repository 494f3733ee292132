/*
 * Writes shader values to one renderer's material slots. Each public setter comes as a pair: the
 * all-slots form loops through ForAllSlots and calls the one-slot form, which goes through
 * ForSlot, where the mode decides whether a material or a property block receives the value.
 * SetUseSharedMaterial fills the array the mode works on, m_Materials or m_MaterialPropertyBlocks,
 * and SlotCount reads its size as the valid index range. ReleaseCurrentMode has to run while the
 * old mode and its array are still in place, since both tell it what to undo.
 */
#include "game/effect/MaterialParametersChanger.h"

#include <type_traits>

#include "engine/core/Log.h"
#include "game/effect/MaterialUtil.h"

namespace convoy {

namespace {
constexpr const char* kTextureOffsetInBlockMode =
    "UseMode.Block(MaterialPropertyBlock)ではTextureOffsetを使用出来ません。Vectorで指定してください。";
constexpr const char* kTextureScaleInBlockMode =
    "UseMode.Block(MaterialPropertyBlock)ではTextureScaleを使用出来ません。Vectorで指定してください。";
} // namespace

// The switch is forced because m_Mode already starts as Shared: without force, asking for Shared
// would return early and leave m_Materials empty.
MaterialParametersChanger::MaterialParametersChanger(engine::Renderer* renderer, UseMode useMode)
    : m_Renderer(renderer) {
    SetUseSharedMaterial(useMode, true);
}

// Shared owns nothing, so leaving it must not destroy materials that other renderers use.
void MaterialParametersChanger::ReleaseCurrentMode() {
    switch (m_Mode) {
    case UseMode::Copy:
        MaterialUtil::DestroyMaterials(m_Materials);
        break;
    case UseMode::Block:
        MaterialUtil::DestroyPropertyBlock(m_Renderer.Get(), m_MaterialPropertyBlocks);
        break;
    case UseMode::Shared:
        break;
    }
}

// If the renderer is gone, both arrays stay empty while the mode still changes; SlotCount then
// gives -1 and the setters change nothing.
void MaterialParametersChanger::SetUseSharedMaterial(UseMode useMode, bool isForce) {
    if (useMode == m_Mode && !isForce) return;
    ReleaseCurrentMode();
    m_Materials.reset();
    m_MaterialPropertyBlocks.reset();
    if (engine::Renderer* renderer = m_Renderer.Get()) {
        switch (useMode) {
        case UseMode::Block: {
            const int n = renderer->materialCount();
            auto& blocks = m_MaterialPropertyBlocks.emplace();
            blocks.resize(static_cast<std::size_t>(n));
            // After this loop the array has one block per slot, so a block's position doubles as
            // its material index in ForSlot.
            for (int i = 0; i < n; ++i) {
                // Start from what the slot holds already, so values others wrote survive.
                renderer->GetPropertyBlock(blocks[static_cast<std::size_t>(i)], i);
                renderer->SetPropertyBlock(blocks[static_cast<std::size_t>(i)], i);
            }
            break;
        }
        case UseMode::Copy:
            m_Materials = renderer->materials();
            break;
        case UseMode::Shared:
            m_Materials = renderer->sharedMaterials();
            break;
        }
    }
    m_Mode = useMode;
}

// After Copy or Block the array is gone and later setters change nothing. In Shared mode the array
// stays and the setters go on working.
void MaterialParametersChanger::Destroy() { ReleaseCurrentMode(); }

// Returns -1 when the mode has no array, which keeps that case apart from a renderer with 0 slots.
int MaterialParametersChanger::SlotCount() const {
    if (m_Mode == UseMode::Block) return m_MaterialPropertyBlocks ? static_cast<int>(m_MaterialPropertyBlocks->size()) : -1;
    return m_Materials ? static_cast<int>(m_Materials->size()) : -1;
}

// With 3 slots, indices 0 to 2 pass and 3 or -1 fail. Without an array the count is -1 and every
// checked index fails.
bool MaterialParametersChanger::Accepts(int index, bool isSkipRangeCheck) const {
    if (isSkipRangeCheck) return true;
    const int n = SlotCount();
    return n >= 0 && index >= 0 && index < n;
}

template <class Apply>
void MaterialParametersChanger::ForAllSlots(Apply&& apply) {
    const int n = SlotCount(); // -1 without an array: nothing happens
    for (int i = 0; i < n; ++i) apply(i);
}

// The callback's parameter type decides where it may run: one taking auto& fits both materials and
// blocks, while one taking engine::Material& is not invocable with a block, so the block branch
// compiles to nothing for it.
template <class Apply>
void MaterialParametersChanger::ForSlot(int index, bool isSkipRangeCheck, Apply&& apply) {
    if (!Accepts(index, isSkipRangeCheck)) return;
    // A skipped check is a promise by the caller; an index that breaks it is still not used.
    if (index < 0 || index >= SlotCount()) return;
    const auto slot = static_cast<std::size_t>(index);
    if (m_Mode == UseMode::Block) {
        // Texture tiling and offset have no block form; their callers never get here in Block mode.
        if constexpr (std::is_invocable_v<Apply&, engine::MaterialPropertyBlock&>) {
            engine::Renderer* renderer = m_Renderer.Get();
            if (!renderer) return;
            engine::MaterialPropertyBlock& block = (*m_MaterialPropertyBlocks)[slot];
            // The slot's block is read again before each change, so the write back keeps values
            // that others set since the last call. Writing the stored block directly would put old
            // values back.
            renderer->GetPropertyBlock(block, index);
            apply(block);
            renderer->SetPropertyBlock(block, index);
        }
    } else {
        const auto& material = (*m_Materials)[slot];
        // A material can be destroyed while the array still points to it, so it is tested here; a
        // dead slot is skipped and the other slots still get their value.
        if (engine::Material::IsAlive(material)) apply(*material);
    }
}

void MaterialParametersChanger::SetColor(int nameId, engine::Color32 value) {
    ForAllSlots([&](int i) { SetColor(i, nameId, value, true); });
}
void MaterialParametersChanger::SetColor(int index, int nameId, engine::Color32 value, bool isSkipRangeCheck) {
    // Converted once for both targets, which take a float colour: a channel of 128 becomes about
    // 0.502.
    const engine::Color color = value; // channel / 255
    ForSlot(index, isSkipRangeCheck, [&](auto& target) { target.SetColor(nameId, color); });
}

void MaterialParametersChanger::SetFloat(int nameId, float value) {
    ForAllSlots([&](int i) { SetFloat(i, nameId, value, true); });
}
void MaterialParametersChanger::SetFloat(int index, int nameId, float value, bool isSkipRangeCheck) {
    ForSlot(index, isSkipRangeCheck, [&](auto& target) { target.SetFloat(nameId, value); });
}

void MaterialParametersChanger::SetInt(int nameId, int value) {
    ForAllSlots([&](int i) { SetInt(i, nameId, value, true); });
}
void MaterialParametersChanger::SetInt(int index, int nameId, int value, bool isSkipRangeCheck) {
    ForSlot(index, isSkipRangeCheck, [&](auto& target) { target.SetInt(nameId, value); });
}

// Every slot gets the same texture; only the shared pointer is copied for each.
void MaterialParametersChanger::SetTexture(int nameId, std::shared_ptr<engine::Texture> value) {
    ForAllSlots([&](int i) { SetTexture(i, nameId, value, true); });
}
void MaterialParametersChanger::SetTexture(int index, int nameId, std::shared_ptr<engine::Texture> value,
                                           bool isSkipRangeCheck) {
    ForSlot(index, isSkipRangeCheck, [&](auto& target) { target.SetTexture(nameId, value); });
}

// In Block mode each slot logs its own error, so 3 slots give 3 messages, and nothing is changed.
void MaterialParametersChanger::SetTextureOffset(int nameId, engine::Vector2 value) {
    ForAllSlots([&](int i) { SetTextureOffset(i, nameId, value, true); });
}
void MaterialParametersChanger::SetTextureOffset(int index, int nameId, engine::Vector2 value, bool isSkipRangeCheck) {
    if (m_Mode == UseMode::Block) {
        // The index is not looked at: the call is wrong in this mode whatever the slot.
        if (isSkipRangeCheck || m_MaterialPropertyBlocks) engine::Log::Error(kTextureOffsetInBlockMode);
        return;
    }
    ForSlot(index, isSkipRangeCheck, [&](engine::Material& m) { m.SetTextureOffset(nameId, value); });
}

void MaterialParametersChanger::SetTextureScale(int nameId, engine::Vector2 value) {
    ForAllSlots([&](int i) { SetTextureScale(i, nameId, value, true); });
}
void MaterialParametersChanger::SetTextureScale(int index, int nameId, engine::Vector2 value, bool isSkipRangeCheck) {
    // Handled like SetTextureOffset: the call ends here in Block mode, and it stays silent only
    // when the check was not skipped and no block array exists.
    if (m_Mode == UseMode::Block) {
        if (isSkipRangeCheck || m_MaterialPropertyBlocks) engine::Log::Error(kTextureScaleInBlockMode);
        return;
    }
    ForSlot(index, isSkipRangeCheck, [&](engine::Material& m) { m.SetTextureScale(nameId, value); });
}

void MaterialParametersChanger::SetVector(int nameId, engine::Vector4 value) {
    ForAllSlots([&](int i) { SetVector(i, nameId, value, true); });
}
void MaterialParametersChanger::SetVector(int index, int nameId, engine::Vector4 value, bool isSkipRangeCheck) {
    ForSlot(index, isSkipRangeCheck, [&](auto& target) { target.SetVector(nameId, value); });
}

} // namespace convoy
