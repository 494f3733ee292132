#pragma once
// One named colour or gradient to hand to a visual effect's exposed parameter.
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Gradient.h"

namespace convoy::Vfx {

enum class ParameterType : int { Color = 0, Gradation = 1 };

class Parameter {
public:
    Parameter() = default;
    Parameter(std::string name, ParameterType type, engine::Color color = engine::Color::white,
              engine::Gradient gradation = {})
        : m_Name(std::move(name)), m_Type(type), m_Color(color), m_Gradation(std::move(gradation)) {}

    const std::string& Name() const { return m_Name; }
    // The property id of the name, worked out on first use and kept.
    int NameId();
    ParameterType Type() const { return m_Type; }
    const engine::Color& Color() const { return m_Color; }
    const engine::Gradient& Gradient() const { return m_Gradation; }

    // Editor-set; HDR colours allowed.
    std::string m_Name;
    ParameterType m_Type = ParameterType::Color;
    engine::Color m_Color = engine::Color::white;
    engine::Gradient m_Gradation;

private:
    std::optional<int> m_NameId;
};

} // namespace convoy::Vfx
