#pragma once
// Data asset: a set of parameters applied to a visual effect together.
#include <vector>

#include "game/effect/Parameter.h"

namespace convoy::Vfx {

class VfxParametersData {
public:
    std::vector<Parameter>& ParameterList() { return m_ParameterList; }
    const std::vector<Parameter>& ParameterList() const { return m_ParameterList; }

    // Editor-set.
    std::vector<Parameter> m_ParameterList;
};

} // namespace convoy::Vfx
