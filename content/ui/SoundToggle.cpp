#include "content/ui/SoundToggle.h"

#include "content/ui/PlayerSettings.h"
#include "engine/audio/AudioMixer.h"

namespace convoy::content {

bool SoundToggle::IsSoundOn() {
    return !engine::AudioMixer::Get().mute();
}

void SoundToggle::Awake() {
    m_SettingsPath = PlayerSettings::DefaultPath();
    if (engine::Button* button = m_Button.Get()) button->onClick.Add(this, &SoundToggle::Flip);
    Show(IsSoundOn());
}

void SoundToggle::Update() {
    // The M key flips the mixer behind the switch's back; the player meant it as much as a
    // tap on the switch, so it is remembered too.
    if (IsSoundOn() != m_ShownOn) {
        Show(IsSoundOn());
        Remember(IsSoundOn());
    }
}

void SoundToggle::OnDestroy() {
    // Undoes the Add in Awake, so the button does not call a destroyed object.
    if (engine::Button* button = m_Button.Get()) button->onClick.Remove(this, &SoundToggle::Flip);
}

void SoundToggle::Flip() {
    const bool on = !IsSoundOn();
    engine::AudioMixer::Get().SetMute(!on);
    Show(on);
    Remember(on);
}

void SoundToggle::Remember(bool on) {
    PlayerSettings settings = PlayerSettings::Load(m_SettingsPath);
    settings.soundOn = on;
    PlayerSettings::Save(m_SettingsPath, settings);
}

void SoundToggle::Show(bool on) {
    m_ShownOn = on;
    if (engine::SceneObject* look = m_OnLook.Get()) look->SetActive(on);
    if (engine::SceneObject* look = m_OffLook.Get()) look->SetActive(!on);
}

void SoundLaunchSetting::Awake() {
    if (!PlayerSettings::Load(PlayerSettings::DefaultPath()).soundOn) engine::AudioMixer::Get().SetMute(true);
}

} // namespace convoy::content
