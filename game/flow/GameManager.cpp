/*
 * Runs the game as a state machine in which each handler does one step and returns the number of
 * the state to be in next; a handler that has to wait returns its own number and is tried again.
 * Update drives the machine, while StageEnd and ReloadFromDebugOption push it into another state
 * from outside. Handlers share little: the win flag set by the staging states is read by the
 * result, and the stage number travels through GameParam and the save record. Most scene objects
 * and managers are checked for null at each use, and the handler then either waits or goes on
 * without them.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/analytics/EventSender.h"
#include "game/analytics/ExternalIntegrationManager.h"
#include "game/character/NeoPlayer.h"
#include "game/data/CharacterDataTable.h"
#include "game/data/DataTableImport.h"
#include "game/data/LevelEndSequenceDataTable.h"
#include "game/data/SaveDataManager.h"
#include "game/data/StageDataTable.h"
#include "game/data/UpgradeDataTable.h"
#include "game/flow/GameParam.h"
#include "game/meta/WalletManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/levelend/LeSGenerator.h"
#include "game/ui/FadeManager.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIResult.h"
#include "game/ui/UITitle.h"

namespace convoy {

namespace {
constexpr int S(GameManager::GameState s) { return static_cast<int>(s); }
} // namespace

using GS = GameManager::GameState;

// The subscription is noted in m_Subscribed so that OnDestroy removes the handler only if it was
// really added.
void GameManager::Awake() {
    SingletonBehaviour::Awake();
    if (auto* stage = m_Stage.Get()) {
        stage->OnStageEndEvent.Add(this, &GameManager::StageEnd);
        m_Subscribed = true;
    }
}

void GameManager::OnDestroy() {
    if (auto* stage = m_Stage.Get(); stage && m_Subscribed) stage->OnStageEndEvent.Remove(this, &GameManager::StageEnd);
    m_Subscribed = false;
}

void GameManager::Start() {
    InitGameStateManager();
}

// Builds the table from state number to handler, then enters Init. The handlers capture this, so
// the table must not outlive the manager. Calling it again replaces the machine and starts over
// from Init.
void GameManager::InitGameStateManager() {
    m_StateFuncs.clear();
    m_StateFuncs[S(GS::None)] = nullptr;
    m_StateFuncs[S(GS::Init)] = [this] { return GameStateInit(); };
    m_StateFuncs[S(GS::SaveDataLoad)] = [this] { return GameStateSaveDataLoad(); };
    m_StateFuncs[S(GS::OrvaneSdkInit)] = [this] { return GameStateOrvaneSdkInit(); };
    m_StateFuncs[S(GS::DataLoad)] = [this] { return GameStateDataLoad(); };
    m_StateFuncs[S(GS::StageCreate)] = [this] { return GameStateStageCreate(); };
    m_StateFuncs[S(GS::FadeIn)] = [this] { return GameStateFadeIn(); };
    m_StateFuncs[S(GS::FadeInWait)] = [this] { return GameStateFadeInWait(); };
    m_StateFuncs[S(GS::Title)] = [this] { return GameStateTitle(); };
    m_StateFuncs[S(GS::TitleWait)] = [this] { return GameStateTitleWait(); };
    m_StateFuncs[S(GS::Game)] = [this] { return GameStateGame(); };
    m_StateFuncs[S(GS::GameWait)] = [this] { return GameStateGameWait(); };
    m_StateFuncs[S(GS::DeathStaging)] = [this] { return GameStateDeathStaging(); };
    m_StateFuncs[S(GS::DeathStagingWait)] = [this] { return GameStateDeathStagingWait(); };
    m_StateFuncs[S(GS::GoalStaging)] = [this] { return GameStateGoalStaging(); };
    m_StateFuncs[S(GS::GoalStagingWait)] = [this] { return GameStateGoalStagingWait(); };
    m_StateFuncs[S(GS::Result)] = [this] { return GameStateResult(); };
    m_StateFuncs[S(GS::ResultWait)] = [this] { return GameStateResultWait(); };
    m_StateFuncs[S(GS::Reset)] = [this] { return GameStateReset(); };
    m_StateFuncs[S(GS::Exit)] = [this] { return GameStateExit(); };
    // The machine gets the table's address, not its own table. m_StateFuncs is declared before
    // m_State in the class and is therefore destroyed after it; keep that order.
    m_State = std::make_unique<StateFuncManager<int>>(S(GS::None), &m_StateFuncs);
    m_State->Change(S(GS::Init), true);
    // m_CurrentState is a copy for outside readers and has to be refreshed after the machine
    // moves.
    m_CurrentState = static_cast<GS>(m_State->CurrentState());
}

void GameManager::Update() {
    if (!m_State) return;
    m_State->Update();
    m_CurrentState = static_cast<GS>(m_State->CurrentState());
}

// Asks the machine itself, not the copy, whether the level is running. An end raised in any state
// but GameWait is dropped, so a level that has already gone on to its staging cannot be ended a
// second time.
void GameManager::StageEnd(bool isClear) {
    if (!m_State || m_State->CurrentState() != S(GS::GameWait)) return;
    m_State->Change(isClear ? S(GS::GoalStaging) : S(GS::DeathStaging), true);
    m_CurrentState = static_cast<GS>(m_State->CurrentState());
}

// Goes straight to Reset without passing through Result, so this path itself banks no coins and
// writes no progress.
void GameManager::ReloadFromDebugOption() {
    if (m_State) m_State->Change(S(GS::Reset), true);
}

GameDefine::CharacterType GameManager::GetPlayerCharacterType() const {
    if (auto* stage = m_Stage.Get()) return stage->GetPlayerCharacterType();
    return GameDefine::CharacterType::Tank_1;
}

void GameManager::SetPlayerCharacterType(GameDefine::CharacterType characterType) {
    if (auto* stage = m_Stage.Get()) stage->SetPlayerCharacterType(characterType);
}

// Brings screens and stagings to their resting look before anything loads. The SDK comes next and
// the save after it: the returned values set the order, not the numbering of the enum.
int GameManager::GameStateInit() {
    m_IsStageClear = false;
    if (auto* t = m_UiTitle.Get()) t->Hide();
    if (auto* g = m_UiGame.Get()) g->Hide();
    if (auto* r = m_UiResult.Get()) r->Hide();
    if (auto* s = m_GoalStaging.Get()) s->Revert();
    if (auto* s = m_DeathStaging.Get()) s->Revert();
    return S(GS::OrvaneSdkInit);
}

int GameManager::GameStateOrvaneSdkInit() {
    if (ExternalIntegrationManager::Instance() && ExternalIntegrationManager::IsReadyOrvane())
        return S(GS::SaveDataLoad);
    return S(GS::OrvaneSdkInit);
}

// Starts the loads that are still needed and waits for the save alone; the wallet's load does not
// hold the state. If the save is no longer loading when the check is reached, the state is left in
// the same call.
int GameManager::GameStateSaveDataLoad() {
    SaveDataManager* save = SaveDataManager::Instance();
    if (!save) return S(GS::SaveDataLoad);
    if (!save->IsLoaded()) save->LoadSaveData();
    if (auto* wallet = WalletManager::Instance(); wallet && !wallet->IsLoaded()) wallet->Load();
    return save->IsLoading() ? S(GS::SaveDataLoad) : S(GS::DataLoad);
}

// Nothing is changed until the tables, GameParam and the save record are all there, so the early
// returns can be repeated every frame without side effects.
int GameManager::GameStateDataLoad() {
    auto* character = CharacterDataTable::Instance();
    auto* stageTable = StageDataTable::Instance();
    auto* levelEnd = LevelEndSequenceDataTable::Instance();
    auto* param = GameParam::Instance();
    auto* save = SaveDataManager::Instance();
    if (!character || !character->IsLoadComplete() || !stageTable || !stageTable->IsLoadComplete() || !levelEnd ||
        !levelEnd->IsLoadComplete() || !param)
        return S(GS::DataLoad);
    SaveData* data = save ? save->GetSaveData() : nullptr;
    if (!data) return S(GS::DataLoad);
    // The shop's table never holds the game up for long: a missing or broken one closes the shop.
    auto* upgrades = UpgradeDataTable::Instance();
    if (upgrades && !upgrades->IsLoadDone()) return S(GS::DataLoad);
    // Done before StageCreate, where the wallet's upgrades are applied to the squad.
    if (auto* wallet = WalletManager::Instance(); wallet && upgrades) wallet->ClampToTable(*upgrades);
    // Has to come before the stage is chosen, since StageMax is the upper limit used below.
    param->SetStageMax(stageTable->MaxStageId());
    if (save->IsNewData()) data->stage_id = param->CurrentStage();
    // A stage forced for debugging is taken without limits and also written into the record. The
    // flag is used up here, so the next choice follows the save again.
    if (param->IsDebugStage()) {
        data->stage_id = param->CurrentStage();
        param->SetIsDebugStage(false);
    } else {
        // With stages 1 to 10, a saved 14 is played as 10 and a saved 0 as 1. Only GameParam gets
        // the corrected number here; the record keeps its value until the result.
        int stage = std::min(data->stage_id, param->StageMax());
        // 0 is what a save without the member gives: the first stage is played, not waited for.
        const int first = stageTable->MinStageId();
        // The second condition keeps the correction from lifting the stage above StageMax; in that
        // case the number stays as it is and StageCreate looks it up unchanged.
        if (stage < first && first <= param->StageMax()) {
            engine::Log::Warning("Stage " + std::to_string(stage) + " to play is below the first stage " +
                                 std::to_string(first) + " of the stage table; playing stage " +
                                 std::to_string(first));
            stage = first;
        }
        param->SetCurrentStage(stage);
    }
    return S(GS::StageCreate);
}

// Both row lists are looked up before the stage manager is touched, so a stage with missing rows
// leaves no half-built course behind. Upgrades come last because they are applied to the squad
// found on the stage after Create.
int GameManager::GameStateStageCreate() {
    auto* param = GameParam::Instance();
    auto* stageTable = StageDataTable::Instance();
    auto* levelEnd = LevelEndSequenceDataTable::Instance();
    StageManager* stage = m_Stage.Get();
    if (!param || !stageTable || !levelEnd || !stage) return S(GS::StageCreate);
    const std::vector<StageDataTable::Data>* rows = nullptr;
    if (!stageTable->TryGetDataListFromStageId(param->CurrentStage(), rows))
        return ReportMissingStage(DataTableImport::Table::Stage);
    const std::vector<LevelEndSequenceDataTable::Data>* endRows = nullptr;
    if (!levelEnd->TryGetDataListFromStageId(param->CurrentStage(), endRows))
        return ReportMissingStage(DataTableImport::Table::LevelEndSequence);
    stage->Init();
    stage->Create(*rows, *endRows);
    if (auto* wallet = WalletManager::Instance())
        if (NeoPlayer* squad = stage->m_NeoPlayer.Get()) wallet->ApplyUpgrades(*squad);
    return S(GS::FadeIn);
}

// One flag serves both tables: after the first report, a gap in the other table is not logged
// either. The returned state makes the lookup run again.
int GameManager::ReportMissingStage(DataTableImport::Table table) {
    // The course cannot be built and the screen stays covered: say why, once, rather than
    // guess at another stage for the player's progress.
    if (!m_IsMissingStageReported) {
        m_IsMissingStageReported = true;
        const int stage = GameParam::Instance() ? GameParam::Instance()->CurrentStage() : 0;
        engine::Log::Error("Stage " + std::to_string(stage) + " has no rows in data table '" +
                           DataTableImport::GetResourceName(table) +
                           "'; the game waits with the screen covered");
    }
    return S(GS::StageCreate);
}

int GameManager::GameStateFadeIn() {
    if (auto* fade = FadeManager::Instance()) fade->StartFade(0);
    return S(GS::FadeInWait);
}

// Without a fade manager there is nothing to wait for and the title follows at once.
int GameManager::GameStateFadeInWait() {
    auto* fade = FadeManager::Instance();
    return fade && fade->IsFading() ? S(GS::FadeInWait) : S(GS::Title);
}

int GameManager::GameStateTitle() {
    if (auto* t = m_UiTitle.Get()) t->Show();
    return S(GS::TitleWait);
}

// A click counts only once the title has stopped waiting. Without a title screen the state is
// never left from here.
int GameManager::GameStateTitleWait() {
    UITitle* title = m_UiTitle.Get();
    if (!title) return S(GS::TitleWait);
    if (title->IsClicked() && !title->IsWaiting()) {
        title->Hide();
        return S(GS::Game);
    }
    return S(GS::TitleWait);
}

// Runs once per level. The start event goes out only if the sender is ready at this moment; it is
// not tried again later.
int GameManager::GameStateGame() {
    if (auto* g = m_UiGame.Get()) g->Show();
    if (auto* stage = m_Stage.Get()) stage->SetUpdateActive(true);
    auto* param = GameParam::Instance();
    if (param && EventSender::Instance().IsReady()) EventSender::Instance().SendLevelStart(param->CurrentStage());
    return S(GS::GameWait);
}

// Idles while the level runs; the way out is StageEnd or the debug reload.
int GameManager::GameStateGameWait() { return S(GS::GameWait); }

// Freezes the stage and settles the win flag before the staging starts, because Result reads that
// flag for the event, the coins and the panel.
int GameManager::GameStateDeathStaging() {
    if (auto* g = m_UiGame.Get()) g->Hide();
    if (auto* stage = m_Stage.Get()) stage->SetUpdateActive(false);
    m_IsStageClear = false;
    if (auto* s = m_DeathStaging.Get()) s->StartStaging();
    return S(GS::DeathStagingWait);
}

// A missing staging counts as finished, so the result is still reached.
int GameManager::GameStateDeathStagingWait() {
    auto* s = m_DeathStaging.Get();
    return s && s->InStaging() ? S(GS::DeathStagingWait) : S(GS::Result);
}

int GameManager::GameStateGoalStaging() {
    if (auto* g = m_UiGame.Get()) g->Hide();
    if (auto* stage = m_Stage.Get()) stage->SetUpdateActive(false);
    m_IsStageClear = true;
    if (auto* s = m_GoalStaging.Get()) s->StartStaging();
    return S(GS::GoalStagingWait);
}

int GameManager::GameStateGoalStagingWait() {
    auto* s = m_GoalStaging.Get();
    return s && s->InStaging() ? S(GS::GoalStagingWait) : S(GS::Result);
}

int GameManager::GameStateResult() {
    auto* save = SaveDataManager::Instance();
    auto* param = GameParam::Instance();
    SaveData* data = save ? save->GetSaveData() : nullptr;
    // Without the record or the progression there is nothing to write; the result
    // screen still shows so the player can go on.
    if (data && param) {
        // Record and event concern the stage just played, so both must come before NextStage
        // changes the current stage. After a win on stage 3 the event reports 3, and only then
        // does stage_id take the number NextStage has set.
        data->WriteStageClear(param->CurrentStage(), param->StageMax(), 0);
        data->stage_id = param->CurrentStage();
        if (EventSender::Instance().IsReady()) {
            if (m_IsStageClear)
                EventSender::Instance().SendLevelComplete(data->stage_id, 0, !data->once);
            else
                EventSender::Instance().SendLevelFail(data->stage_id);
        }
        // Set after the event, which is passed the negated flag: raising it earlier would make the
        // first clear look like a repeat.
        if (!data->once && data->isFirstClear) data->once = true;
    }
    // The level's coins go to the wallet before the result panel shows them.
    WalletManager* wallet = WalletManager::Instance();
    if (wallet) BankLevelCoins(*wallet);
    if (auto* r = m_UiResult.Get()) r->Show(m_IsStageClear ? UIResult::ResultType::Win : UIResult::ResultType::Lose);
    // Coins first, progress second: a crash between the two writes leaves the coins banked and
    // the level still to play (it can only be earned again), never the level passed with its
    // coins gone. For the same reason a wallet that cannot be written keeps the save as it was.
    const bool banked = !wallet || wallet->Save();
    // On a loss the stage number stays, so the same level is played again. A failed wallet write
    // holds back only the save to storage; the step to the next stage still happens in memory.
    if (data && param) {
        if (m_IsStageClear) {
            param->NextStage();
            data->stage_id = param->CurrentStage();
        }
        if (banked) save->SaveCurrentProgress();
    }
    return S(GS::ResultWait);
}

// Needs the win flag already set and the squad still standing where the level ended, since its z
// position decides the multiplier. Without a squad it records 0 coins and multiplier 0; without a
// level end only the multiplier is 0.
void GameManager::BankLevelCoins(WalletManager& wallet) {
    StageManager* stage = m_Stage.Get();
    const NeoPlayer* squad = stage ? stage->m_NeoPlayer.Get() : nullptr;
    const LeSGenerator* levelEnd = stage ? stage->m_LeSGenerator.Get() : nullptr;
    // On a loss the squad's purse holds what it picked up before the crash.
    const int earned = squad ? squad->Money() : 0;
    const int multiplier =
        squad && levelEnd ? WalletManager::MultiplierReached(*levelEnd, squad->transform().position().z) : 0;
    wallet.RecordResult(m_IsStageClear, earned, multiplier);
}

int GameManager::GameStateResultWait() {
    UIResult* result = m_UiResult.Get();
    if (result && result->IsClicked() && !result->IsWaiting()) return S(GS::Reset);
    return S(GS::ResultWait);
}

// Returns to itself while the fade runs, so the scene is reloaded only when the fade is over, or
// at once if there is no fade manager.
int GameManager::GameStateReset() {
    auto* fade = FadeManager::Instance();
    if (fade) {
        fade->StartFade(1);
        if (fade->IsFading()) return S(GS::Reset);
    }
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
    return S(GS::Exit);
}

// Holds the machine after the reload request, so a further Update does not ask for the scene
// again.
int GameManager::GameStateExit() { return S(GS::Exit); }

} // namespace convoy
