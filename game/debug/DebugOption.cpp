/*
 * Fills the debug menu on Start and then keeps its parts in step with whether the menu is open. A
 * button row stays in place, while a content column shows only when the menu is open. Lambdas tie
 * the sliders to GameParam and GameManager, so values are read from the game on demand; only the
 * picked stage waits here, in m_tempStageId, until "GO!" hands it over. The click handlers go
 * through ToggleOpenAndShow, which flips the menu and passes the new state to ShowOpen.
 */
#include "game/debug/DebugOption.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameParam.h"
#include "game/stage/GameDefine.h"

namespace convoy {

namespace {

constexpr int kMinCharacterType = static_cast<int>(GameDefine::CharacterType::Tank_1);
// The number of tank kinds; kinds are numbered from 1 without gaps.
constexpr int kCharacterTypeCount = 5;
// The count doubles as the slider's upper bound, so it must equal the value of the last kind; a
// new kind stops the build here until both are changed.
static_assert(static_cast<int>(GameDefine::CharacterType::Tank_5) == kCharacterTypeCount);

int StageMax() {
    const GameParam* param = GameParam::Instance();
    // Without a GameParam the answer is 1, which keeps the stage slider's range valid as 1 to 1.
    return param ? param->StageMax() : 1;
}

} // namespace

void DebugOption::Start() {
    DebugMenu* menu = DebugMenu::Instance();
    if (!menu) return;
    m_Menu = menu;
    BuildMenuButtonRow(*menu);
    BuildContent(*menu);
    // Hidden only after everything is built; together with the hidden toggle this matches the
    // state ShowOpen(false) sets.
    if (engine::SceneObject* content = m_Content.Get()) content->SetActive(false);
}

void DebugOption::BuildMenuButtonRow(DebugMenu& menu) {
    menu.BeginHorizontalLayoutGroup();

    engine::Ref<engine::CanvasGroup> buttonGroup;
    if (DebugButton* button = menu.AddButton("Debug Menu", [this] { OnClickDebugMenuButton(); }))
        buttonGroup = &button->sceneObject().AddComponent<engine::CanvasGroup>();

    // This space and the toggle below take turns in the row: ShowOpen shows the space when closed
    // and the toggle when open.
    m_HideDebugMenuSpace = menu.AddSpace();

    // The button fades out but stays tappable: a tester can still open the menu blind.
    m_HideDebugMenuToggle = menu.AddToggle(
        "Hide menu button", [buttonGroup] { return buttonGroup && buttonGroup->alpha() <= 0.0f; },
        [buttonGroup](bool hide) {
            if (buttonGroup) buttonGroup->SetAlpha(hide ? 0.0f : 1.0f);
        });
    if (DebugToggle* toggle = m_HideDebugMenuToggle.Get()) toggle->sceneObject().SetActive(false);

    menu.EndLayoutGroup();
}

void DebugOption::BuildContent(DebugMenu& menu) {
    if (engine::VerticalLayoutGroup* content = menu.BeginVerticalLayoutGroup()) m_Content = &content->sceneObject();

    menu.AddButton("Reload scene (Experimental)", [this] { OnClickReloadSceneButton(); });

    menu.BeginHorizontalLayoutGroup();
    m_StageIdSlider = menu.AddIntSlider(
        "StageId",
        [this] {
            // With a GameParam the slider follows the stage in play, so a pick not confirmed with
            // "GO!" is dropped at the next forced update.
            const GameParam* param = GameParam::Instance();
            return param ? param->CurrentStage() : m_tempStageId;
        },
        [this](int value) { m_tempStageId = value; }, 1, StageMax());
    menu.AddButton("GO!", [this] {
        // The stage and the debug flag must be set before the handler below loads the scene again.
        if (GameParam* param = GameParam::Instance()) {
            param->SetCurrentStage(m_tempStageId);
            param->SetIsDebugStage(true);
        }
        OnClickGoSceneButton();
    });
    menu.EndLayoutGroup();

    menu.AddSpace();

    menu.BeginHorizontalLayoutGroup();
    m_PlayerLevelSlider = menu.AddIntSlider(
        "PlayerLevel",
        [] {
            const GameManager* game = GameManager::Instance();
            const int current = game ? static_cast<int>(game->GetPlayerCharacterType()) : kMinCharacterType;
            // Lifts a kind below Tank_1 to the slider's minimum.
            return std::max(current, kMinCharacterType);
        },
        [](int value) {
            if (GameManager* game = GameManager::Instance())
                game->SetPlayerCharacterType(static_cast<GameDefine::CharacterType>(value));
        },
        kMinCharacterType, kCharacterTypeCount);
    menu.EndLayoutGroup();

    menu.EndLayoutGroup();
}

void DebugOption::OnClickDebugMenuButton() {
    // The stage count is known only once the data tables have loaded.
    if (DebugIntSlider* stage = m_StageIdSlider.Get()) {
        // The limit is raised before the update, so that a current stage above the old limit fits
        // the slider.
        if (engine::Slider* slider = stage->Slider()) slider->SetMaxValue(static_cast<float>(StageMax()));
        // Forced so that m_tempStageId takes the current stage even if the slider already shows
        // it: at stage 3, "GO!" pressed at once uses 3, not the initial 0.
        stage->UpdateValue(true);
    }
    // Not forced, so merely opening the menu does not set an unchanged tank kind again.
    if (DebugIntSlider* level = m_PlayerLevelSlider.Get()) level->UpdateValue(false);
    ToggleOpenAndShow();
}

void DebugOption::OnClickReloadSceneButton() {
    ToggleOpenAndShow();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void DebugOption::OnClickGoSceneButton() {
    ToggleOpenAndShow();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void DebugOption::ToggleOpenAndShow() {
    DebugMenu* menu = m_Menu.Get();
    if (!menu) return;
    ShowOpen(menu->ToggleOpen());
}

void DebugOption::ShowOpen(bool open) {
    if (engine::LayoutElement* space = m_HideDebugMenuSpace.Get()) space->sceneObject().SetActive(!open);
    if (DebugToggle* toggle = m_HideDebugMenuToggle.Get()) toggle->sceneObject().SetActive(open);
    if (engine::SceneObject* content = m_Content.Get()) content->SetActive(open);
}

} // namespace convoy
