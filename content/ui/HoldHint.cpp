/*
 * Keeps the hint object active while no stage clear is recorded and the waiting source, if set,
 * says play is waiting.
 */
#include "content/ui/HoldHint.h"

#include "content/ui/PlayerSettings.h"

namespace convoy::content {

void HoldHint::Awake() {
    m_SettingsPath = PlayerSettings::DefaultPath();
    m_HintDone = PlayerSettings::Load(m_SettingsPath).holdHintDone;
    Show();
}

void HoldHint::LateUpdate() {
    Show();
}

void HoldHint::Show() {
    engine::SceneObject* hint = m_Hint.Get();
    if (!hint) return;
    const bool shown = !m_HintDone && (!m_Waiting || m_Waiting());
    if (hint->activeSelf() != shown) hint->SetActive(shown);
}

bool HoldHint::IsHintShown() const {
    const engine::SceneObject* hint = m_Hint.Get();
    return hint && hint->activeSelf();
}

void HoldHint::RememberClear() {
    if (m_HintDone) return;
    m_HintDone = true;
    // Loaded again instead of kept from Awake, so a soundOn value saved in the meantime is not
    // overwritten with an older one.
    PlayerSettings settings = PlayerSettings::Load(m_SettingsPath);
    settings.holdHintDone = true;
    PlayerSettings::Save(m_SettingsPath, settings);
}

} // namespace convoy::content
