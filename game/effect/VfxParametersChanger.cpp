/*
 * Hands each parameter of a set to the visual effect by property id, after checking that the
 * effect has a property of that kind.
 */
#include "game/effect/VfxParametersChanger.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

namespace convoy::Vfx {

// Passing null clears the remembered set but leaves the effect with the values it already has.
void VfxParametersChanger::Change(std::shared_ptr<VfxParametersData> data) {
    m_Data = std::move(data);
    if (!m_Data) return;
    for (Parameter& parameter : m_Data->ParameterList()) SetParameter(parameter);
}

// Takes a non-const reference because NameId stores the id in the parameter on first use. A
// missing effect ends in the same warning as a missing property.
void VfxParametersChanger::SetParameter(Parameter& parameter) {
    engine::VisualEffect* effect = m_VisualEffect.Get();
    const int id = parameter.NameId();
    switch (parameter.Type()) {
    case ParameterType::Gradation:
        if (effect && effect->HasGradient(id))
            effect->SetGradient(id, parameter.Gradient());
        else
            engine::Log::Warning(engine::Format("{0}({1}) のグラデーションを変更できません。", parameter.Name(), id));
        break;
    case ParameterType::Color:
        if (effect && effect->HasVector4(id)) {
            const engine::Color& c = parameter.Color();
            // Colours travel as a four-component vector in r, g, b, a order, unscaled, so HDR
            // values above 1 pass through.
            effect->SetVector4(id, engine::Vector4(c.r, c.g, c.b, c.a));
        } else {
            engine::Log::Warning(engine::Format("{0}({1}) の色を変更できません。", parameter.Name(), id));
        }
        break;
    default:
        break;
    }
}

} // namespace convoy::Vfx
