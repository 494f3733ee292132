#pragma once
// Carries the game from the moment its scene loads to the reload for the next level:
// SDK, save and tables; course; fade-in; title; play; goal or death staging; result with
// the save written and the level event sent; fade-out and reload.
#include <map>
#include <memory>

#include "common/singleton/SingletonBehaviour.h"
#include "common/state/StateFuncManager.h"
#include "engine/core/Ref.h"
#include "game/data/DataTableImport.h"
#include "game/flow/StagingBase.h"
#include "game/stage/GameDefine.h"

namespace convoy {

class StageManager;
class UITitle;
class UIGame;
class UIResult;
class WalletManager;

class GameManager : public SingletonBehaviour<GameManager> {
public:
    enum class GameState : int {
        None = 0,
        Init = 1,
        SaveDataLoad = 2,
        OrvaneSdkInit = 3,
        DataLoad = 4,
        StageCreate = 5,
        FadeIn = 6,
        FadeInWait = 7,
        Title = 8,
        TitleWait = 9,
        Game = 10,
        GameWait = 11,
        DeathStaging = 12,
        DeathStagingWait = 13,
        GoalStaging = 14,
        GoalStagingWait = 15,
        Result = 16,
        ResultWait = 17,
        Reset = 18,
        Exit = 19,
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsStageClear() const { return m_IsStageClear; }
    GameState CurrentState() const { return m_CurrentState; }

    // Handler of the stage manager's end event: honoured only while the level runs.
    void StageEnd(bool isClear);
    void ReloadFromDebugOption();
    GameDefine::CharacterType GetPlayerCharacterType() const;
    void SetPlayerCharacterType(GameDefine::CharacterType characterType);
    void InitGameStateManager();

    // Editor-set.
    engine::Ref<StageManager> m_Stage;
    engine::Ref<UITitle> m_UiTitle;
    engine::Ref<UIGame> m_UiGame;
    engine::Ref<UIResult> m_UiResult;
    engine::Ref<StagingBase> m_GoalStaging;
    engine::Ref<StagingBase> m_DeathStaging;

private:
    int GameStateInit();
    int GameStateSaveDataLoad();
    int GameStateOrvaneSdkInit();
    int GameStateDataLoad();
    int GameStateStageCreate();
    // Logs the first time a stage cannot be built for want of rows in `table`; stays in StageCreate.
    int ReportMissingStage(DataTableImport::Table table);
    int GameStateFadeIn();
    int GameStateFadeInWait();
    int GameStateTitle();
    int GameStateTitleWait();
    int GameStateGame();
    int GameStateGameWait();
    int GameStateDeathStaging();
    int GameStateDeathStagingWait();
    int GameStateGoalStaging();
    int GameStateGoalStagingWait();
    int GameStateResult();
    int GameStateResultWait();
    int GameStateReset();
    int GameStateExit();
    void BankLevelCoins(WalletManager& wallet);

    GameState m_CurrentState = GameState::None;
    StateFuncManager<int>::FuncList m_StateFuncs;
    std::unique_ptr<StateFuncManager<int>> m_State;
    bool m_IsStageClear = false;
    // StageCreate retries every frame; a stage it cannot build is reported on the first try only.
    bool m_IsMissingStageReported = false;
    bool m_Subscribed = false;
};

} // namespace convoy
