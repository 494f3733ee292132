/*
 * Works out which stage follows the current one, in order or at random; Awake first sets the
 * current stage to the start stage.
 */
#include "game/flow/GameParam.h"

#include "engine/core/Random.h"

namespace convoy {

void GameParam::Awake() {
    SingletonBehaviour::Awake();
    m_currentStage = m_startStage;
}

int GameParam::NextStage() {
    if (m_isStageRandom) {
        if (m_stageMax == 1) return m_currentStage;
        // Never the current stage and never the highest one.
        int r = engine::Random::Range(1, m_stageMax - 1);
        // With stage 2 current, a draw of 1 stays while 2 becomes 3.
        if (r >= m_currentStage) ++r;
        m_currentStage = r;
        return m_currentStage;
    }
    int next = m_currentStage + 1;
    if (next > m_stageMax) {
        if (m_stageAllClearStartStageRandom)
            m_isStageRandom = true;
        else
            next = 1;
    }
    m_currentStage = next;
    return m_currentStage;
}

} // namespace convoy
