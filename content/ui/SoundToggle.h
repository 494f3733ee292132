#pragma once
// The title's sound switch. Sound off is the mixer's mute, the same switch the desktop's M
// key flips; the icon shows the mixer as it is, whoever flipped it last. A tap on the switch
// and the M key are both remembered in the player settings (a --mute launch is not: it is
// the mixer's state before the switch exists), and a launch applies what was remembered.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace convoy::content {

class SoundToggle : public engine::Behaviour {
public:
    // Editor-set: the switch, and the parts of its icon shown while on and while off.
    void SetButton(engine::Button* button) { m_Button = button; }
    void SetOnLook(engine::SceneObject* look) { m_OnLook = look; }
    void SetOffLook(engine::SceneObject* look) { m_OffLook = look; }

    engine::Button* Button() const { return m_Button.Get(); }
    static bool IsSoundOn();
    bool IsShownOn() const { return m_ShownOn; }

    // Flips the sound and writes the choice at once.
    void Flip();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool on);
    void Remember(bool on);

    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::SceneObject> m_OnLook;
    engine::Ref<engine::SceneObject> m_OffLook;
    std::string m_SettingsPath;
    bool m_ShownOn = true;
};

// On the object that lives for the whole run: a sound turned off in the player settings
// mutes the mixer at launch. Sound on leaves the mixer as the launcher set it up.
class SoundLaunchSetting : public engine::Behaviour {
public:
    void Awake() override;
};

} // namespace convoy::content
