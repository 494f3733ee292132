#pragma once
// What the debug menu offers: a "Debug Menu" button that opens and closes it, a toggle that
// hides that button, a scene reload, a stage choice with "GO!", and the squad's tank kind.
// Built once, on start, through DebugMenu.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/debug/DebugButton.h"
#include "game/debug/DebugIntSlider.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DebugToggle.h"

namespace convoy {

class DebugOption : public engine::Behaviour {
public:
    void Start() override;

    void OnClickDebugMenuButton();
    void OnClickReloadSceneButton();
    void OnClickGoSceneButton();

    engine::LayoutElement* HideDebugMenuSpace() const { return m_HideDebugMenuSpace.Get(); }
    DebugToggle* HideDebugMenuToggle() const { return m_HideDebugMenuToggle.Get(); }
    engine::SceneObject* Content() const { return m_Content.Get(); }
    int TempStageId() const { return m_tempStageId; }
    DebugIntSlider* StageIdSlider() const { return m_StageIdSlider.Get(); }
    DebugIntSlider* PlayerLevelSlider() const { return m_PlayerLevelSlider.Get(); }

private:
    void BuildMenuButtonRow(DebugMenu& menu);
    void BuildContent(DebugMenu& menu);
    void ToggleOpenAndShow();
    void ShowOpen(bool open);

    engine::Ref<DebugMenu> m_Menu;
    engine::Ref<engine::LayoutElement> m_HideDebugMenuSpace;
    engine::Ref<DebugToggle> m_HideDebugMenuToggle;
    engine::Ref<engine::SceneObject> m_Content;
    int m_tempStageId = 0;
    engine::Ref<DebugIntSlider> m_StageIdSlider;
    engine::Ref<DebugIntSlider> m_PlayerLevelSlider;
};

} // namespace convoy
