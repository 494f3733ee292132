#pragma once
// The player's squad: drives forward while the finger is held and follows its sideways drag
// within the road, turns every touch its tanks report into a change of the whole squad, and
// decides the end of the run. When the last tank drives into a drum the squad reaches its
// goal if that drum carries money and is lost otherwise; every status change is raised
// through OnChangeStatusEvent, which the course turns into the stage-end event.
//
// The tank count never exceeds the number of tank units, so that losing every unit always
// ends the run.
#include <map>
#include <memory>
#include <vector>

#include "common/state/StateFuncManager.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/anim/IntValueCount.h"
#include "game/anim/SimpleAnim.h"
#include "game/character/PlayerParam.h"
#include "game/character/TankUnit.h"
#include "game/character/UnitArrangementSystem.h"
#include "game/effect/EffectPlayPointList.h"
#include "game/input/InputManager.h"
#include "game/stage/GameDefine.h"

namespace convoy {

class DrumGimmick;
class LaneManager;
class StageObjectBase;

class NeoPlayer : public engine::Behaviour {
public:
    enum class Status : int { None = 0, Idle = 1, Move = 2, Death = 3, Goal = 4 };
    enum class ActionState : int {
        None = 0,
        IdleInit = 1,
        Idle = 2,
        MoveInit = 3,
        Move = 4,
        DeathInit = 5,
        Death = 6,
        GoalInit = 7,
        Goal = 8,
    };

    // Prepares the squad for a new course; the lane manager must outlive the squad (the
    // stage manager owns it for the whole scene).
    void Init(LaneManager& laneManager);
    void SetControlActive(bool isControl);
    void ChangeTank(GameDefine::CharacterType characterType);
    void ChangeStatus(Status status, bool isForce);

    // On every unit, live or not, so that a unit switched on later already carries them.
    void AddFireRate(float rate);
    void AddFireDistance(float distance);
    void AddFireSpeed(float speed);
    void SetFireRate(float rate);
    void SetFireDistance(float distance);
    void SetFireSpeed(float speed);
    void SetDirectionDataIndex(int index);
    // Before play: the squad starts with the first `count` units live (1 up to the number of
    // units) and the formation for that many, as a bought upgrade asks.
    void SetStartTankCount(int count);

    void OnTankUnitHitStageObject(TankUnit& tankUnit, TankUnit::StageObjectType stageObjectType,
                                  StageObjectBase& stageObject);
    void UpdateTouchInfo(const InputManager::TouchInfoPtr& touchInfo);

    engine::Event<Status> OnChangeStatusEvent;

    const PlayerParam& Param() const;
    // The speeds are tuned on a screen of the default width: a drag's pixels are scaled by
    // this so that a drag across any window moves the squad as far.
    static float DragScale();
    // The kind last set by ChangeTank; 0 (no kind) until the first change.
    GameDefine::CharacterType CharacterType() const { return m_CharacterType; }
    Status CurrentStatus() const { return m_CurrentStatusValue; }
    bool IsInitialized() const { return m_IsInitialized; }
    bool IsControlActive() const { return m_IsControlActive; }
    int TankCount() const { return m_TankCount; }
    int Money() const { return m_Money.Value(); }
    // Panels whose effect the squad took since Init (a refused panel does not count).
    int PanelsTaken() const { return m_PanelsTaken; }
    ActionState CurrentState() const { return m_CurrentState; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Editor-set.
    std::shared_ptr<const PlayerParam> m_Param;
    engine::Ref<UnitArrangementSystem> m_UnitArrangementSystem;
    // Every unit the squad can ever have, in formation order.
    std::vector<engine::Ref<TankUnit>> m_TankUnitList;
    // Clip 0 plays when the last tank crashes.
    engine::Ref<SimpleAnim> m_Anim;
    GameDefine::CharacterType m_InitCharacterType = GameDefine::CharacterType::Tank_1;
    Effect::EffectPlayPointList m_EffectPlayPointList;

private:
    int ActionStateNone() { return static_cast<int>(ActionState::None); }
    int ActionStateIdleInit();
    int ActionStateIdle();
    int ActionStateMoveInit();
    int ActionStateMove();
    int ActionStateDeathInit();
    int ActionStateDeath();
    int ActionStateGoalInit();
    int ActionStateGoal() { return static_cast<int>(ActionState::Goal); }

    void InputUpdate();
    void Move();
    void ProcessDrumGimmick(TankUnit& tankUnit, DrumGimmick& gimmick);
    void ProcessPendingCrash();
    void PlayLevelUpEffect();
    void TryChangeFormation();
    void SubscribeInput();
    void UnsubscribeInput();
    void UnsubscribeUnits();

    Status m_CurrentStatusValue = Status::None;
    // The machine's state, copied every frame for inspection.
    ActionState m_CurrentState = ActionState::None;
    std::map<int, StateFuncManager<int>::STATE_FUNC> m_StateFuncs;
    std::unique_ptr<StateFuncManager<int>> m_ActionStateManager;
    LaneManager* m_LaneManager = nullptr;
    InputManager::TouchInfoPtr m_TouchInfo;
    IntValueCount m_Money;
    bool m_IsDrumGimmickProcessed = false;
    // Crashes that came in after a tank was already lost in the same frame. A drum holds one
    // contact at a time and reports it once, so a tank it holds would otherwise drive on
    // through it; such a crash is taken in a later frame, one per frame.
    struct PendingCrash {
        engine::Ref<TankUnit> unit;
        engine::Ref<DrumGimmick> drum;
    };
    std::vector<PendingCrash> m_PendingCrashes;
    int m_TankCount = 0;
    int m_PanelsTaken = 0;
    GameDefine::CharacterType m_CharacterType{};
    bool m_IsInitialized = false;
    bool m_IsControlActive = false;

    engine::Ref<InputManager> m_SubscribedInput;
    engine::Event<const InputManager::TouchInfoPtr&>::Token m_BeginToken = 0;
    engine::Event<const InputManager::TouchInfoPtr&>::Token m_MiddleToken = 0;
    engine::Event<const InputManager::TouchInfoPtr&>::Token m_EndToken = 0;
};

} // namespace convoy
