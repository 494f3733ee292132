/*
 * Creates the level counter on waking, passes its changes to the subclass's OnChangeLevel, and
 * stores the stage before the subclass's own Init runs.
 */
#include "game/stage/object/StageObjectBase.h"

#include "game/stage/StageManager.h"

namespace convoy {

void StageObjectBase::Awake() {
    m_Level = std::make_unique<IntValueCount>();
    m_Level->ChangeValue.Add(this, &StageObjectBase::ChangeLevel);
}

void StageObjectBase::OnDestroy() {
    if (m_Level) m_Level->ChangeValue.Remove(this, &StageObjectBase::ChangeLevel);
    m_Level.reset();
}

void StageObjectBase::Init(StageManager& stage) {
    m_Stage = &stage;
    Init();
}

void StageObjectBase::SetLevel(int level) {
    // Without a counter, before Awake or after OnDestroy, the level is dropped.
    if (m_Level) m_Level->SetValue(level);
}

} // namespace convoy
