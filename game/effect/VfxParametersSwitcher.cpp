/*
 * Picks one parameter set by index and passes it to the changer; the index is kept even when no
 * changer is set.
 */
#include "game/effect/VfxParametersSwitcher.h"

namespace convoy::Vfx {

void VfxParametersSwitcher::Change(int index) {
    if (index < 0 || index >= static_cast<int>(m_DataList.size())) return;
    m_Index = index;
    if (m_Changer) m_Changer->Change(m_DataList[static_cast<std::size_t>(index)]);
}

void VfxParametersSwitcher::Awake() {
    if (m_PlayOnAwake) Change(m_AwakeDataIndex);
}

// Enabling the object again brings back the awake set, replacing whatever Change applied in
// between.
void VfxParametersSwitcher::OnEnable() {
    if (m_PlayOnAwake) Change(m_AwakeDataIndex);
}

} // namespace convoy::Vfx
