/*
 * Undoes what Copy and Block mode leave behind; both functions empty the caller's array, so a
 * second call has no old entries to work on.
 */
#include "game/effect/MaterialUtil.h"

#include <algorithm>

namespace convoy {

void MaterialUtil::DestroyMaterials(MaterialParametersChanger::MaterialArray& materials) {
    if (materials)
        for (const auto& material : *materials)
            if (engine::Material::IsAlive(material)) material->Destroy();
    materials.reset();
}

void MaterialUtil::DestroyPropertyBlock(engine::Renderer* renderer,
                                        MaterialParametersChanger::BlockArray& materialPropertyBlocks) {
    if (renderer) {
        const engine::MaterialPropertyBlock none;
        // The larger count is used because the two can differ: with 2 materials now and 3 blocks
        // stored, slots 0 to 2 are visited.
        const int slots = std::max(renderer->materialCount(),
                                   materialPropertyBlocks ? static_cast<int>(materialPropertyBlocks->size()) : 0);
        for (int i = 0; i < slots; ++i)
            if (renderer->HasPropertyBlock(i)) renderer->SetPropertyBlock(none, i);
    }
    materialPropertyBlocks.reset();
}

} // namespace convoy
