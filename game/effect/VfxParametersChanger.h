#pragma once
// Applies parameter sets to a visual effect's exposed parameters.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/VisualEffect.h"
#include "engine/scene/Behaviour.h"
#include "game/effect/VfxParametersData.h"

namespace convoy::Vfx {

class VfxParametersChanger : public engine::Behaviour {
public:
    // Remembers the set and applies its parameters in order.
    void Change(std::shared_ptr<VfxParametersData> data);
    // A parameter the effect does not expose with that type is logged and skipped.
    void SetParameter(Parameter& parameter);

    engine::VisualEffect* VisualEffect() const { return m_VisualEffect.Get(); }
    const std::shared_ptr<VfxParametersData>& Data() const { return m_Data; }

    // Editor-set.
    engine::Ref<engine::VisualEffect> m_VisualEffect;

private:
    std::shared_ptr<VfxParametersData> m_Data;
};

} // namespace convoy::Vfx
