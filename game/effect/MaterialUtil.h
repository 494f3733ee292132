#pragma once
// The two clean-ups a MaterialParametersChanger runs when it leaves a mode.
#include "game/effect/MaterialParametersChanger.h"

namespace convoy {

class MaterialUtil {
public:
    // Destroys every material of the array that still exists and drops the array.
    static void DestroyMaterials(MaterialParametersChanger::MaterialArray& materials);
    // If the renderer still exists, removes the property block of every slot that has one;
    // then drops the array.
    static void DestroyPropertyBlock(engine::Renderer* renderer,
                                     MaterialParametersChanger::BlockArray& materialPropertyBlocks);
};

} // namespace convoy
