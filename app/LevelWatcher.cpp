/*
 * Turns polling of the game manager into one LevelResult per level. AfterFrame compares the
 * current state with the one kept from the previous call: entering GameWait opens a level,
 * entering ResultWait closes it. In between, Observe latches the goal crossing, and at the close
 * Collect joins that latch with the renderer's peaks, the wallet and the stage's own counters.
 * ToJson then writes the result, leaving out what does not apply.
 */
#include "app/LevelWatcher.h"

#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/render/RenderStats.h"
#include "game/character/NeoPlayer.h"
#include "game/flow/GameParam.h"
#include "game/meta/WalletManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/levelend/LeSGenerator.h"
#include "game/stage/object/GoalLine.h"
#include "game/stage/object/gimmick/DrumGimmick.h"

namespace convoy::app {

using GS = GameManager::GameState;

const char* GameStateName(GameManager::GameState state) {
    // Indexed by the enum's numeric value, so the order must follow GameState; a state added there
    // but not here shifts the names after it.
    static constexpr const char* kNames[] = {
        "None",         "Init",
        "SaveDataLoad", "OrvaneSdkInit",
        "DataLoad",     "StageCreate",
        "FadeIn",       "FadeInWait",
        "Title",        "TitleWait",
        "Game",         "GameWait",
        "DeathStaging", "DeathStagingWait",
        "GoalStaging",  "GoalStagingWait",
        "Result",       "ResultWait",
        "Reset",        "Exit",
    };
    const int i = static_cast<int>(state);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

std::string LevelResult::ToJson() const {
    // The ordered type keeps keys in the order they are inserted, so the report's columns stay
    // put.
    nlohmann::ordered_json j;
    j["stage"] = stage;
    j["cleared"] = cleared;
    j["frames"] = frames;
    j["tanks"] = tanks;
    j["money"] = money;
    j["panels"] = panels;
    j["drums_broken"] = drumsBroken;
    if (goalFrames >= 0) j["goal_frames"] = goalFrames;
    if (maxDrawCalls > 0) {
        j["max_draw_calls"] = maxDrawCalls;
        j["max_triangles"] = maxTriangles;
    }
    if (hasWallet) {
        j["earned"] = earned;
        j["wallet"] = wallet;
        nlohmann::ordered_json levels = nlohmann::ordered_json::object();
        for (UpgradeType type : ALL_UPGRADES)
            levels[std::string(UpgradeName(type))] = upgrades[UpgradeIndex(type)];
        j["upgrades"] = levels;
    }
    return j.dump();
}

bool LevelWatcher::AfterFrame(LevelResult& result) {
    GameManager* game = GameManager::Instance();
    if (!game) return false;
    if (m_Game.Get() != game) {
        // A fresh scene: whatever the last one was doing is over.
        m_Game = game;
        // With None as the last state, a new scene first seen already in GameWait still counts as
        // entering it. A level cut off by the change of scene yields no result.
        m_LastState = GS::None;
        m_Playing = false;
    }
    const GS state = game->CurrentState();
    const GS last = m_LastState;
    // Stored before the early returns below, so the next call compares against this frame even
    // while no level is open.
    m_LastState = state;
    if (state == GS::GameWait && last != GS::GameWait) {
        m_Playing = true;
        m_StartFrame = engine::Time::frameCount();
        m_Stage = GameParam::Instance() ? GameParam::Instance()->CurrentStage() : 0;
        m_GoalCrossed = false;
        m_TanksAtGoal = 0;
        // Clears the run's maxima, so that those Collect reads belong to this level alone.
        engine::RenderStats::ResetRun();
    }
    if (!m_Playing) return false;
    // Comes before the result check, so a crossing first seen in the result frame still reaches
    // Collect.
    Observe(*game);
    // The result state runs once and hands over to ResultWait in the same frame.
    if (state != GS::ResultWait || last == GS::ResultWait) return false;
    m_Playing = false;
    result = Collect(*game);
    return true;
}

void LevelWatcher::Observe(GameManager& game) {
    // The first sighting stands: tanks lost after the line do not lower the count.
    if (m_GoalCrossed) return;
    StageManager* stage = game.m_Stage.Get();
    GoalLine* goal = stage ? stage->m_GoalLine.Get() : nullptr;
    NeoPlayer* squad = stage ? stage->m_NeoPlayer.Get() : nullptr;
    if (goal && squad && goal->IsHit()) {
        m_GoalCrossed = true;
        m_TanksAtGoal = squad->TankCount();
        m_GoalFrame = engine::Time::frameCount();
    }
}

LevelResult LevelWatcher::Collect(const GameManager& game) const {
    LevelResult r;
    r.stage = m_Stage;
    r.cleared = game.IsStageClear();
    // With play begun at frame 300, the line crossed at 1500 and the result at 1620, frames is
    // 1320 and goalFrames 1200.
    r.frames = engine::Time::frameCount() - m_StartFrame;
    r.tanks = m_GoalCrossed ? m_TanksAtGoal : 0;
    if (m_GoalCrossed) r.goalFrames = m_GoalFrame - m_StartFrame;
    r.maxDrawCalls = engine::RenderStats::Run().maxDrawCalls;
    r.maxTriangles = engine::RenderStats::Run().maxTriangles;
    if (const WalletManager* wallet = WalletManager::Instance(); wallet && wallet->HasResult()) {
        r.hasWallet = true;
        r.earned = wallet->LastEarned();
        r.wallet = wallet->GetWallet().Money();
        r.upgrades = wallet->GetWallet().Levels();
    }
    const StageManager* stage = game.m_Stage.Get();
    // Without a stage the timing and wallet figures survive, while money, panels and drums stay 0.
    if (!stage) return r;
    if (const NeoPlayer* squad = stage->m_NeoPlayer.Get()) {
        r.money = squad->Money();
        r.panels = squad->PanelsTaken();
    }
    for (const auto& gimmick : stage->CreateGimmickList()) {
        const auto* drum = dynamic_cast<const DrumGimmick*>(gimmick.Get());
        if (drum && drum->IsBroken()) ++r.drumsBroken;
    }
    if (const LeSGenerator* levelEnd = stage->m_LeSGenerator.Get())
        for (const auto& drum : levelEnd->CreateDrumGimmickList())
            if (drum && drum->IsBroken()) ++r.drumsBroken;
    return r;
}

} // namespace convoy::app
