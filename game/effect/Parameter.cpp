/*
 * Looks up a name's property id once; changing m_Name afterwards does not refresh it.
 */
#include "game/effect/Parameter.h"

#include "engine/render/Shader.h"

namespace convoy::Vfx {

int Parameter::NameId() {
    if (!m_NameId) m_NameId = engine::Shader::PropertyToID(m_Name);
    return *m_NameId;
}

} // namespace convoy::Vfx
