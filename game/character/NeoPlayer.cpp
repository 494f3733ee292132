/*
 * Runs the squad as a state machine stepped once per frame and fed from two sides. Input callbacks
 * store the latest touch, which the idle and move steps turn into a status and a new position;
 * tank units report what they touched, and the handler turns that into changes to the whole squad
 * or the loss of a tank. ChangeStatus links the outward status, the machine and the event. Init
 * must come first, since it builds the machine and subscribes to input and units. Crashes are
 * limited by a mark set with the first one and cleared in LateUpdate; the others queue for later
 * frames.
 */
#include "game/character/NeoPlayer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"
#include "game/effect/EffectManager.h"
#include "game/stage/LaneManager.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/MoneyDrumRiding.h"
#include "game/stage/object/gimmick/TankDrumRiding.h"
#include "game/stage/object/item/MoneyItem.h"
#include "game/stage/object/panel/DistancePanel.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "game/stage/object/panel/TankPanel.h"
#include "game/stage/object/panel/TriplePanel.h"

namespace convoy {

namespace {

using Type = TankUnit::StageObjectType;

// Each status leads to the Init state of its pair, not to the lasting one, so that the entry step
// runs first: Move gives 3 (MoveInit), whose step returns 4 (Move).
int StateOf(NeoPlayer::Status status) {
    switch (status) {
    case NeoPlayer::Status::Idle:
        return static_cast<int>(NeoPlayer::ActionState::IdleInit);
    case NeoPlayer::Status::Move:
        return static_cast<int>(NeoPlayer::ActionState::MoveInit);
    case NeoPlayer::Status::Death:
        return static_cast<int>(NeoPlayer::ActionState::DeathInit);
    case NeoPlayer::Status::Goal:
        return static_cast<int>(NeoPlayer::ActionState::GoalInit);
    case NeoPlayer::Status::None:
        break;
    }
    return static_cast<int>(NeoPlayer::ActionState::None);
}

} // namespace

// Without a parameter asset every speed reads as 0 from one shared default object, so callers need
// no null check: the squad then stands still and its units get a bullet speed of 0.
const PlayerParam& NeoPlayer::Param() const {
    static const PlayerParam kNone;
    return m_Param ? *m_Param : kNone;
}

void NeoPlayer::Init(LaneManager& laneManager) {
    m_LaneManager = &laneManager;
    m_TankCount = 1;
    m_PanelsTaken = 0;
    m_IsControlActive = false;

    m_Money.IdoClamp(0, std::numeric_limits<int>::max(), false);

    SubscribeInput();

    // Lambdas holding only `this` fit in std::function's own storage, so stepping the
    // machine every frame allocates nothing.
    m_StateFuncs.clear();
    // The keys are the numeric values of ActionState, because StateOf and the step functions pass
    // those numbers around. Renumbering the enum means changing these keys too.
    m_StateFuncs[0] = [this] { return ActionStateNone(); };
    m_StateFuncs[1] = [this] { return ActionStateIdleInit(); };
    m_StateFuncs[2] = [this] { return ActionStateIdle(); };
    m_StateFuncs[3] = [this] { return ActionStateMoveInit(); };
    m_StateFuncs[4] = [this] { return ActionStateMove(); };
    m_StateFuncs[5] = [this] { return ActionStateDeathInit(); };
    m_StateFuncs[6] = [this] { return ActionStateDeath(); };
    m_StateFuncs[7] = [this] { return ActionStateGoalInit(); };
    m_StateFuncs[8] = [this] { return ActionStateGoal(); };
    // The manager is given the address of the map. The class declares the map before the manager,
    // so the map is destroyed after it; keep that order.
    m_ActionStateManager = std::make_unique<StateFuncManager<int>>(0, &m_StateFuncs);

    // Handlers left from an earlier Init are removed before the loop adds them again, so one touch
    // is not reported twice.
    UnsubscribeUnits();
    UnitArrangementSystem* formation = m_UnitArrangementSystem.Get();
    for (std::size_t i = 0; i < m_TankUnitList.size(); ++i) {
        TankUnit* unit = m_TankUnitList[i].Get();
        if (!unit) continue;
        unit->OnHitStageObjectEvent.Add(this, &NeoPlayer::OnTankUnitHitStageObject);
        unit->Init(m_InitCharacterType);
        unit->SetFireSpeed(Param().FireSpeed());
        // The live units are the first m_TankCount of the list. With the count just set to 1 only
        // unit 0 is switched on, but the others are still initialised and handed to the formation,
        // ready for a tank panel.
        const bool live = static_cast<int>(i) < m_TankCount;
        unit->SetActive(live);
        unit->sceneObject().SetActive(live);
        if (formation) formation->AddUnit(*unit);
    }
    TryChangeFormation();

    m_IsInitialized = true;
    ChangeStatus(Status::Idle, false);
}

// Starting with an unsubscribe makes a repeated call harmless. Without an input manager nothing is
// subscribed, m_TouchInfo gets no updates from it, and the squad has no touch to follow.
void NeoPlayer::SubscribeInput() {
    UnsubscribeInput();
    InputManager* input = InputManager::Instance();
    if (!input) return;
    m_BeginToken =
        input->Begin.Add([this](const InputManager::TouchInfoPtr& info) { UpdateTouchInfo(info); });
    m_MiddleToken =
        input->Middle.Add([this](const InputManager::TouchInfoPtr& info) { UpdateTouchInfo(info); });
    m_EndToken = input->End.Add([this](const InputManager::TouchInfoPtr& info) { UpdateTouchInfo(info); });
    m_SubscribedInput = input;
}

// Uses the manager remembered at subscription, not the current instance, because the tokens belong
// to that one. The reset at the end turns a second call into a no-op.
void NeoPlayer::UnsubscribeInput() {
    if (InputManager* input = m_SubscribedInput.Get()) {
        input->Begin.Remove(m_BeginToken);
        input->Middle.Remove(m_MiddleToken);
        input->End.Remove(m_EndToken);
    }
    m_SubscribedInput.Reset();
}

void NeoPlayer::UnsubscribeUnits() {
    for (const auto& ref : m_TankUnitList)
        if (TankUnit* unit = ref.Get())
            unit->OnHitStageObjectEvent.Remove(this, &NeoPlayer::OnTankUnitHitStageObject);
}

void NeoPlayer::OnDestroy() {
    UnsubscribeInput();
    UnsubscribeUnits();
}

// The info is kept after the finger lifts, as nothing here clears it; a null check on it therefore
// does not tell whether the screen is touched now. InputUpdate asks the input manager for that.
void NeoPlayer::UpdateTouchInfo(const InputManager::TouchInfoPtr& touchInfo) {
    m_TouchInfo = touchInfo;
}

// Units whose scene object is off are passed over, so a spare does not start firing. The tank
// panel turns on shooting for the units it brings in.
void NeoPlayer::SetControlActive(bool isControl) {
    m_IsControlActive = isControl;
    for (const auto& ref : m_TankUnitList) {
        TankUnit* unit = ref.Get();
        if (unit && unit->sceneObject().activeSelf()) unit->SetShoot(isControl);
    }
}

// Picking the kind already set does nothing. A real change reaches the spare units as well, and
// the formation is applied again because each kind brings its own offsets.
void NeoPlayer::ChangeTank(GameDefine::CharacterType characterType) {
    if (characterType == m_CharacterType) return;
    m_CharacterType = characterType;
    for (const auto& ref : m_TankUnitList)
        if (TankUnit* unit = ref.Get()) unit->ChangeTank(characterType);
    TryChangeFormation();
}

// An unforced repeat returns before the event, so InputUpdate may ask for Move in every frame of a
// drag and listeners hear it once. The status is stored and the machine switched before the event
// is raised, so a listener reading CurrentStatus gets the new value.
void NeoPlayer::ChangeStatus(Status status, bool isForce) {
    if (status == m_CurrentStatusValue && !isForce) return;
    m_CurrentStatusValue = status;
    if (m_ActionStateManager) m_ActionStateManager->Change(StateOf(status), true);
    OnChangeStatusEvent.Raise(status);
}

// The sum starts from what each unit reports now, not from a squad-wide figure. If a unit limits
// the value it is given, the next change builds on the limited value.
void NeoPlayer::AddFireRate(float rate) {
    for (const auto& ref : m_TankUnitList)
        if (TankUnit* unit = ref.Get()) unit->SetFireRate(unit->GetFireRate() + rate);
}

void NeoPlayer::AddFireDistance(float distance) {
    for (const auto& ref : m_TankUnitList)
        if (TankUnit* unit = ref.Get()) unit->SetFireDistance(unit->GetFireDistance() + distance);
}

void NeoPlayer::AddFireSpeed(float speed) {
    for (const auto& ref : m_TankUnitList)
        if (TankUnit* unit = ref.Get()) unit->SetFireSpeed(unit->GetFireSpeed() + speed);
}

void NeoPlayer::SetFireRate(float rate) {
    for (const auto& ref : m_TankUnitList)
        if (TankUnit* unit = ref.Get()) unit->SetFireRate(rate);
}

void NeoPlayer::SetFireDistance(float distance) {
    for (const auto& ref : m_TankUnitList)
        if (TankUnit* unit = ref.Get()) unit->SetFireDistance(distance);
}

void NeoPlayer::SetFireSpeed(float speed) {
    for (const auto& ref : m_TankUnitList)
        if (TankUnit* unit = ref.Get()) unit->SetFireSpeed(speed);
}

void NeoPlayer::SetDirectionDataIndex(int index) {
    for (const auto& ref : m_TankUnitList)
        if (TankUnit* unit = ref.Get()) unit->SetDirectionDataIndex(index);
}

void NeoPlayer::SetStartTankCount(int count) {
    const int units = static_cast<int>(m_TankUnitList.size());
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in
    // order. With 5 units a count of 9 becomes 5 and 0 becomes 1; with an empty list the count is
    // 1 and the loop does nothing.
    m_TankCount = std::clamp(count, 1, std::max(1, units));
    for (int i = 0; i < units; ++i) {
        TankUnit* unit = m_TankUnitList[static_cast<std::size_t>(i)].Get();
        if (!unit) continue;
        const bool live = i < m_TankCount;
        unit->SetActive(live);
        unit->sceneObject().SetActive(live);
    }
    TryChangeFormation();
}

// Formations are indexed by tank count less one: three tanks use formation 2. After the last crash
// the count is 0 and -1 is passed.
void NeoPlayer::TryChangeFormation() {
    if (UnitArrangementSystem* formation = m_UnitArrangementSystem.Get())
        formation->TryChange(m_TankCount - 1);
}

void NeoPlayer::PlayLevelUpEffect() {
    if (Effect::EffectManager* effects = Effect::EffectManager::Instance())
        effects->Play(Effect::EffectType::LevelUp, m_EffectPlayPointList, &transform());
}

void NeoPlayer::OnTankUnitHitStageObject(TankUnit& tankUnit, TankUnit::StageObjectType stageObjectType,
                                         StageObjectBase& stageObject) {
    // The type picks the case and the cast confirms the object. On a mismatch the touch is dropped
    // before anything is counted, played or changed.
    switch (stageObjectType) {
    case Type::Panel_FireRate: {
        auto* panel = dynamic_cast<FireRatePanel*>(&stageObject);
        if (!panel) return;
        ++m_PanelsTaken;
        PlayLevelUpEffect();
        // The rate is an interval: a plus panel shortens it.
        if (panel->OpeType() == NumberPanel::OperatorType::Plus)
            AddFireRate(-panel->RateValue());
        else if (panel->OpeType() == NumberPanel::OperatorType::Minus)
            AddFireRate(panel->RateValue());
        return;
    }
    case Type::Panel_Distance: {
        auto* panel = dynamic_cast<DistancePanel*>(&stageObject);
        if (!panel) return;
        // Counted before the operator is looked at, so a panel that is neither plus nor minus
        // still counts and plays the effect but leaves the range as it was.
        ++m_PanelsTaken;
        PlayLevelUpEffect();
        if (panel->OpeType() == NumberPanel::OperatorType::Plus)
            AddFireDistance(panel->DistanceValue());
        else if (panel->OpeType() == NumberPanel::OperatorType::Minus)
            AddFireDistance(-panel->DistanceValue());
        return;
    }
    case Type::Panel_Triple: {
        auto* panel = dynamic_cast<TriplePanel*>(&stageObject);
        if (!panel) return;
        ++m_PanelsTaken;
        PlayLevelUpEffect();
        SetDirectionDataIndex(panel->DirectionDataIndex());
        return;
    }
    case Type::Panel_Tank: {
        if (!dynamic_cast<TankPanel*>(&stageObject)) return;
        ++m_PanelsTaken;
        PlayLevelUpEffect();
        // Never more tanks counted than units: losing every unit must end the run.
        if (m_TankCount < static_cast<int>(m_TankUnitList.size())) ++m_TankCount;
        // Units lost earlier below the count come back too.
        for (int i = 0; i < m_TankCount; ++i) {
            TankUnit* unit = m_TankUnitList[static_cast<std::size_t>(i)].Get();
            if (!unit) continue;
            unit->sceneObject().SetActive(true);
            unit->SetActive(true);
            unit->SetShoot(true);
        }
        TryChangeFormation();
        return;
    }
    case Type::Gimmick_Drum: {
        auto* drum = dynamic_cast<DrumGimmick*>(&stageObject);
        if (!drum) return;
        ProcessDrumGimmick(tankUnit, *drum);
        return;
    }
    case Type::Gimmick_Drum_Tank: {
        auto* rider = dynamic_cast<TankDrumRiding*>(&stageObject);
        if (!rider) return;
        ChangeTank(rider->ChangeCharacterType());
        // ChangeTank returns early when the rider's kind is already in use, so this call applies
        // the formation in that case too.
        TryChangeFormation();
        return;
    }
    case Type::Gimmick_Drum_Money: {
        auto* rider = dynamic_cast<MoneyDrumRiding*>(&stageObject);
        if (!rider) return;
        m_Money.AddValue(rider->Value());
        return;
    }
    case Type::Item_Money: {
        auto* item = dynamic_cast<MoneyItem*>(&stageObject);
        if (!item) return;
        m_Money.AddValue(item->Value());
        return;
    }
    }
}

void NeoPlayer::ProcessDrumGimmick(TankUnit& tankUnit, DrumGimmick& gimmick) {
    // At most one tank is lost per frame; a later one waits for the next frame.
    if (m_IsDrumGimmickProcessed) {
        // One entry per tank: if it touches two drums while waiting, the first one queued stands.
        for (const PendingCrash& p : m_PendingCrashes)
            if (p.unit.Get() == &tankUnit) return;
        m_PendingCrashes.push_back({&tankUnit, &gimmick});
        return;
    }
    // The last tank is not switched off like the ones lost before it; the clip plays and the
    // status ends the run instead.
    if (m_TankCount <= 1) {
        if (SimpleAnim* anim = m_Anim.Get()) anim->Play(0);
        // The end is final: a later touch of another drum does not turn a goal into a loss.
        if (m_CurrentStatusValue != Status::Goal && m_CurrentStatusValue != Status::Death) {
            const bool money = gimmick.RidingObjectType() ==
                               DrumRidingObjectTemplateList::DrumRidingObjectType::Value::Money;
            ChangeStatus(money ? Status::Goal : Status::Death, false);
        }
        // Set to 0 rather than reduced, because this branch also runs for a crash that arrives
        // when the count is already 0.
        m_TankCount = 0;
    } else {
        tankUnit.SetActive(false);
        tankUnit.sceneObject().SetActive(false);
        m_TankCount -= 1;
    }
    TryChangeFormation();
    m_IsDrumGimmickProcessed = true;
}

int NeoPlayer::ActionStateIdleInit() {
    m_CurrentStatusValue = Status::Idle;
    return static_cast<int>(ActionState::Idle);
}

// The state is read back after InputUpdate, which may have changed it through ChangeStatus.
// Returning Idle outright would hand the machine the old state over the new one.
int NeoPlayer::ActionStateIdle() {
    InputUpdate();
    return m_ActionStateManager->CurrentState();
}

int NeoPlayer::ActionStateMoveInit() {
    m_CurrentStatusValue = Status::Move;
    return static_cast<int>(ActionState::Move);
}

int NeoPlayer::ActionStateMove() {
    InputUpdate();
    // Runs in the frame the finger is lifted too.
    Move();
    return m_ActionStateManager->CurrentState();
}

int NeoPlayer::ActionStateDeathInit() {
    m_CurrentStatusValue = Status::Death;
    return static_cast<int>(ActionState::Death);
}

// Returns its own state and reads no input, so a touch cannot set a lost squad moving again. The
// goal step works the same way.
int NeoPlayer::ActionStateDeath() {
    m_CurrentStatusValue = Status::Death;
    return static_cast<int>(ActionState::Death);
}

int NeoPlayer::ActionStateGoalInit() {
    m_CurrentStatusValue = Status::Goal;
    return static_cast<int>(ActionState::Goal);
}

void NeoPlayer::InputUpdate() {
    // Losing control ends a drag at once, even with the finger still down.
    if (!m_IsControlActive) {
        ChangeStatus(Status::Idle, false);
        return;
    }
    const InputManager* input = InputManager::Instance();
    if (!input || !m_TouchInfo) return;
    switch (input->CurrentTouchState()) {
    case InputManager::TouchState::Begin:
    case InputManager::TouchState::Middle:
        ChangeStatus(Status::Move, false);
        break;
    case InputManager::TouchState::End:
        ChangeStatus(Status::Idle, false);
        break;
    // No touch event leaves the status as it is; only End or loss of control brings Move back to
    // Idle here.
    case InputManager::TouchState::None:
        break;
    }
}

// A window twice the default width gives 0.5, so a drag of 100 pixels counts as 50. The max avoids
// a division by zero when the width is reported as 0.
float NeoPlayer::DragScale() {
    return static_cast<float>(engine::Screen::kDefaultWidth) /
           static_cast<float>(std::max(engine::Screen::width(), 1));
}

void NeoPlayer::Move() {
    const PlayerParam& param = Param();
    const float dt = engine::Time::deltaTime();
    engine::Vector3 pos = transform().position();
    pos.z += param.ForwardMoveSpeed() * param.ForwardMoveSpeedMag() * dt;
    // With a scale of 1, a 20 pixel drag, a speed of 0.5, a magnifier of 1 and a frame of 0.02 s,
    // the squad shifts 20 * 0.5 * 1 * 0.02 = 0.2 units.
    const float drag = m_TouchInfo ? m_TouchInfo->DeltaScreenPoint().x * DragScale() : 0.0f;
    pos.x += drag * param.LeftAndRightMoveSpeed() * param.LeftAndRightMoveSpeedMag() * dt;

    if (m_LaneManager) {
        const UnitArrangementSystem* formation = m_UnitArrangementSystem.Get();
        // Half the formation's width keeps the outer tanks on the road, not just the centre. Edges
        // at -5 and 5 with a width of 4 limit x to -3..3. Without a formation the centre itself
        // may reach the edge.
        const float h = formation ? formation->Width() * 0.5f : 0.0f;
        if (pos.x < m_LaneManager->LeftEdge() + h)
            pos.x = m_LaneManager->LeftEdge() + h;
        else if (pos.x > m_LaneManager->RightEdge() - h)
            pos.x = m_LaneManager->RightEdge() - h;
    }
    transform().SetPosition(pos);
}

// Three tanks crashing in one frame go one by one: the first at once, the second in the next
// frame, the third in the one after, provided each is still held by its drum. Once the run has
// ended the queue is dropped.
void NeoPlayer::ProcessPendingCrash() {
    if (m_CurrentStatusValue == Status::Goal || m_CurrentStatusValue == Status::Death)
        m_PendingCrashes.clear();
    while (!m_PendingCrashes.empty() && !m_IsDrumGimmickProcessed) {
        // Copied, not referenced, because the erase on the next line would leave a reference to
        // the front pointing at another entry.
        const PendingCrash p = m_PendingCrashes.front();
        m_PendingCrashes.erase(m_PendingCrashes.begin());
        TankUnit* unit = p.unit.Get();
        DrumGimmick* drum = p.drum.Get();
        // A stale entry is skipped without using up the frame's one crash, so the loop goes on to
        // the next entry.
        if (!unit || !unit->IsActive() || !drum || drum->IsBroken() || !drum->IsActive()) continue;
        // Only while the drum still holds that tank: otherwise it has left, or will be reported anew.
        bool held = false;
        for (const auto& area : drum->m_HitAreaList)
            held = held || (area && area->Target() == &unit->transform());
        if (held) ProcessDrumGimmick(*unit, *drum);
    }
}

void NeoPlayer::Update() {
    if (!m_IsInitialized) return;
    // Taken before the machine steps, so a crash that ends the run is settled ahead of this
    // frame's movement.
    ProcessPendingCrash();
    m_ActionStateManager->Update();
    m_CurrentState = static_cast<ActionState>(m_ActionStateManager->CurrentState());
}

void NeoPlayer::LateUpdate() {
    // Cleared after Update, not at its start, so that a crash already handled earlier in the frame
    // keeps ProcessPendingCrash from taking a second tank.
    m_IsDrumGimmickProcessed = false;
}

} // namespace convoy
