#pragma once
// The HUD's "hold to drive" hint, shown while play waits for the finger, until the player
// has cleared a first stage. The clear is remembered in the player settings, so the hint
// stays away in later runs.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace convoy::content {

class HoldHint : public engine::Behaviour {
public:
    // Editor-set: the object shown as the hint.
    void SetHint(engine::SceneObject* hint) { m_Hint = hint; }
    // Whether play waits for the finger now; unset: always.
    void SetWaitingSource(std::function<bool()> waiting) { m_Waiting = std::move(waiting); }

    bool IsHintShown() const;
    // Bound to the win panel's button: the player has cleared a stage. Written at once.
    void RememberClear();

    // Reads the settings and shows or hides the hint.
    void Awake() override;
    // After the squad has taken this frame's touch.
    void LateUpdate() override;

private:
    void Show();

    engine::Ref<engine::SceneObject> m_Hint;
    std::function<bool()> m_Waiting;
    std::string m_SettingsPath;
    bool m_HintDone = false;
};

} // namespace convoy::content
