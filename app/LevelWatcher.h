#pragma once
// Watches the game from outside, frame by frame, for the launcher's --levels and --report:
// a level starts when the game manager begins play and ends at its result (the save file
// has been written and the level event sent; the scene reloads after the result screen).
#include <string>

#include "engine/core/Ref.h"
#include "game/flow/GameManager.h"
#include "game/meta/UpgradeType.h"

namespace convoy::app {

struct LevelResult {
    int stage = 0;
    bool cleared = false;
    long long frames = 0; // from the frame play began to the frame of the result
    int tanks = 0;        // tanks that crossed the goal line; 0 when the squad was lost before it
    int money = 0;
    int panels = 0;      // panels the squad took
    int drumsBroken = 0; // course and level-end drums
    // Frames from the start of play to the squad crossing the goal line; -1 when it never
    // did, and then left out of the JSON.
    long long goalFrames = -1;
    // The most any frame of the level cost the renderer; zero when nothing was drawn
    // (a plain headless run), and then left out of the JSON.
    int maxDrawCalls = 0;
    long long maxTriangles = 0;
    // The wallet: coins banked at this result, the total after it, and the upgrade levels the
    // squad played with. Absent (and left out of the JSON) when the scene has no wallet.
    bool hasWallet = false;
    int earned = 0;
    int wallet = 0;
    UpgradeLevels upgrades{};

    // One JSON object, no newline.
    std::string ToJson() const;
};

// "StageCreate" and so on; "?" for a value outside the enum.
const char* GameStateName(GameManager::GameState state);

class LevelWatcher {
public:
    // Call after every frame; true when a level reached its result in that frame.
    bool AfterFrame(LevelResult& result);

private:
    void Observe(GameManager& game);
    LevelResult Collect(const GameManager& game) const;

    engine::Ref<GameManager> m_Game;
    GameManager::GameState m_LastState = GameManager::GameState::None;
    bool m_Playing = false;
    long long m_StartFrame = 0;
    int m_Stage = 0;
    bool m_GoalCrossed = false;
    int m_TanksAtGoal = 0;
    long long m_GoalFrame = 0;
};

} // namespace convoy::app
