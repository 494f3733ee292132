#pragma once
// The stage progression: the stage being played, the highest stage, and the order in
// which stages follow.
#include "common/singleton/SingletonBehaviour.h"

namespace convoy {

class GameParam : public SingletonBehaviour<GameParam> {
public:
    void Awake() override;

    int CurrentStage() const { return m_currentStage; }
    void SetCurrentStage(int stage) { m_currentStage = stage; }
    int StageMax() const { return m_stageMax; }
    void SetStageMax(int stageMax) { m_stageMax = stageMax; }
    bool IsStageRandom() const { return m_isStageRandom; }
    void SetIsStageRandom(bool random) { m_isStageRandom = random; }
    bool IsDebugStage() const { return m_IsDebugStage; }
    void SetIsDebugStage(bool debug) { m_IsDebugStage = debug; }

    // No bounds check: the debug menu may force any stage.
    void ForceStage(int id) { m_currentStage = id; }
    // Advances the current stage in sequential or random order and returns it.
    int NextStage();

    // Editor-set.
    int m_startStage = 1;
    bool m_isStageRandom = false;
    bool m_stageAllClearStartStageRandom = false;

private:
    int m_currentStage = 1;
    int m_stageMax = 1;
    bool m_IsDebugStage = false;
};

} // namespace convoy
