#pragma once
// Everything on the course that reacts to the squad or its bullets: panels, drums, drum
// riders and items. Inactive (deaf to hits) until the stage manager switches it on.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/anim/IntValueCount.h"
#include "game/stage/object/ILaneObject.h"

namespace convoy {

class StageManager;

class StageObjectBase : public engine::Behaviour, public ILaneObject {
public:
    int LaneIndex() const override { return m_LaneIndex; }
    void SetLaneIndex(int laneIndex) override { m_LaneIndex = laneIndex; }

    // Subclasses that override these call them first.
    void Awake() override;
    void OnDestroy() override;

    // Stores the stage manager, then runs the object's own initialisation.
    void Init(StageManager& stage);
    virtual void Init() = 0;
    virtual void OnChangeLevel(int level) = 0;
    // Overrides also switch the object's hit areas.
    virtual void SetActive(bool isActive) { m_IsActive = isActive; }

    void SetLevel(int level);
    int CurrentLevel() const { return m_Level ? m_Level->Value() : 0; }

    StageManager* Stage() const { return m_Stage.Get(); }
    IntValueCount* Level() const { return m_Level.get(); }
    bool IsHit() const { return m_IsHit; }
    bool IsActive() const { return m_IsActive; }

protected:
    void SetIsHit(bool isHit) { m_IsHit = isHit; }

private:
    void ChangeLevel(int level) { OnChangeLevel(level); }

    engine::Ref<StageManager> m_Stage;
    std::unique_ptr<IntValueCount> m_Level;
    int m_LaneIndex = 0;
    bool m_IsHit = false;
    bool m_IsActive = false;
};

} // namespace convoy
