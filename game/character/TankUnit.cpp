/*
 * Builds one hidden model per usable tank kind, shows one of them at a time, and links the gun,
 * the finger's state and the squad. Init has to come first: it fills the map that ChangeTank picks
 * from, and ChangeTank sets the table row that fire rate and distance are clamped to. The touch
 * handlers check or count a touch and then raise one shared event, so a single listener per unit
 * hears them all. Update starts the gun only when the unit is initialized, active and allowed to
 * shoot.
 */
#include "game/character/TankUnit.h"

#include <limits>

#include "engine/core/Color32.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/AudioManager.h"
#include "game/effect/EffectManager.h"
#include "game/input/InputManager.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/MoneyDrumRiding.h"
#include "game/stage/object/gimmick/TankDrumRiding.h"
#include "game/stage/object/item/MoneyItem.h"
#include "game/stage/object/panel/DistancePanel.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "game/stage/object/panel/TankPanel.h"
#include "game/stage/object/panel/TriplePanel.h"

namespace convoy {

// A kind gets a model only when it has both a template and a table row; other entries are skipped,
// and a later ChangeTank to such a kind does nothing.
void TankUnit::Init(GameDefine::CharacterType initCharacterType) {
    m_Money.IdoClamp(0, std::numeric_limits<int>::max(), false);

    BulletShooter* gun = m_BulletShooter.Get();
    if (gun) {
        gun->Init();
        gun->SetDirection(engine::Vector3::forward);
    }

    m_CreateTankDic.clear();
    const CharacterDataTable* table = CharacterDataTable::Instance();
    const int count = m_CharacterDataList ? m_CharacterDataList->Length() : 0;
    for (int i = 0; i < count; ++i) {
        const PlayerCharacterDataList::Data& entry = m_CharacterDataList->Item(i);
        const int kind = static_cast<int>(entry.CharacterType());
        // The first entry of a kind wins.
        if (m_CreateTankDic.contains(kind) || !entry.Tank()) continue;
        const CharacterDataTable::Data* row = nullptr;
        if (!table || !table->TryGetDataListFromStageId(kind, row) || !row) continue;
        Tank* tank = engine::Instantiate(entry.Tank(), m_CharacterRoot.Get());
        if (!tank) continue;
        tank->Init(transform(), engine::Color32(row->BaseColor));
        tank->SetActive(false);
        tank->sceneObject().SetActive(false);
        m_CreateTankDic.emplace(kind, TankData(*tank, *row, entry.ArrangementOffsetList()));
    }

    ChangeTank(initCharacterType);
    // Set after the first ChangeTank, which therefore shows its model without the change effect
    // and sound.
    m_IsInitialized = true;
}

// A kind without a model leaves the shown tank, its row and the gun untouched.
void TankUnit::ChangeTank(GameDefine::CharacterType characterType) {
    auto it = m_CreateTankDic.find(static_cast<int>(characterType));
    if (it == m_CreateTankDic.end()) return;
    const TankData& entry = it->second;
    Tank* model = entry.GetTank();
    if (!model) return;
    // Must come before the gun is set up, because SetFireRate and SetFireDistance clamp against
    // this row and do nothing without one. The pointer stays valid while the map keeps the entry,
    // since a std::map does not move its elements when others are added.
    m_Data = &entry.Data();
    m_TankData = &entry;

    BulletShooter* gun = m_BulletShooter.Get();
    // The old model is hidden before the new one is shown, so changing to the kind already on
    // display leaves it visible. With no model shown yet, the gun gets its starting values
    // instead.
    if (Tank* shown = m_Tank.Get()) {
        shown->SetActive(false);
        shown->sceneObject().SetActive(false);
    } else if (gun) {
        // Every squad starts with its slowest fire and shortest range.
        gun->SetRate(m_Data->MaxFireRate);
        gun->SetDistance(m_Data->MinFireDistance);
    }

    model->sceneObject().SetActive(true);
    model->SetActive(true);
    m_Tank = model;
    m_Size = model->Size();

    if (gun) {
        gun->SetBulletType(model->BulletType());
        // Keeps what was reached so far, within the new kind's limits.
        SetFireRate(gun->Rate());
        // With a range of 12 reached so far and a new kind limited to 15 to 30, the gun moves up
        // to 15; a range of 20 is kept.
        SetFireDistance(gun->Distance());
        gun->SetAttackPower(m_Data->BulletAttackPower);
    }

    if (!m_IsInitialized) return;
    if (Effect::EffectManager* effects = Effect::EffectManager::Instance())
        effects->Play(Effect::EffectType::ModelChange, m_EffectPlayPointList, &transform());
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySE(SEParam::SEType::ChangeTank);
}

const std::vector<UnitArrangementSystem::ArrangementData>& TankUnit::ArrangementOffsetList() const {
    // Returned by reference, so it has to outlive the call; callers can walk the empty list before
    // any kind is shown.
    static const std::vector<UnitArrangementSystem::ArrangementData> kNone;
    return m_TankData ? m_TankData->ArrangementOffsetList() : kNone;
}

float TankUnit::GetFireRate() const {
    const BulletShooter* gun = m_BulletShooter.Get();
    return m_Data && gun ? gun->Rate() : 0.0f;
}

void TankUnit::SetFireRate(float rate) {
    BulletShooter* gun = m_BulletShooter.Get();
    if (!m_Data || !gun) return;
    // The rate is an interval, so MinFireRate is the fastest fire: with limits of 0.2 and 1.0,
    // asking for 0.1 gives 0.2.
    gun->SetRate(engine::Mathf::Clamp(rate, m_Data->MinFireRate, m_Data->MaxFireRate));
}

float TankUnit::GetFireDistance() const {
    const BulletShooter* gun = m_BulletShooter.Get();
    return m_Data && gun ? gun->Distance() : 0.0f;
}

void TankUnit::SetFireDistance(float distance) {
    BulletShooter* gun = m_BulletShooter.Get();
    if (!m_Data || !gun) return;
    gun->SetDistance(engine::Mathf::Clamp(distance, m_Data->MinFireDistance, m_Data->MaxFireDistance));
}

float TankUnit::GetFireSpeed() const {
    const BulletShooter* gun = m_BulletShooter.Get();
    return gun ? gun->Speed() : 0.0f;
}

void TankUnit::SetFireSpeed(float speed) {
    if (BulletShooter* gun = m_BulletShooter.Get()) gun->SetSpeed(speed);
}

int TankUnit::GetDirectionDataIndex() const {
    const BulletShooter* gun = m_BulletShooter.Get();
    return gun ? gun->DirectionIndex() : 0;
}

void TankUnit::SetDirectionDataIndex(int index) {
    if (BulletShooter* gun = m_BulletShooter.Get()) gun->ChangeDirectionData(index);
}

// True only gives permission; the wheels and gun start in Update once the touch is in its Middle
// state. False has to stop both here, because Update returns before its touch handling while
// shooting is off.
void TankUnit::SetShoot(bool isShoot) {
    m_IsShoot = isShoot;
    if (isShoot) return;
    if (Tank* tank = m_Tank.Get()) tank->SetWheelActive(false);
    if (BulletShooter* gun = m_BulletShooter.Get()) gun->SetIsShoot(false);
}

// Switching a unit on does not let it shoot: SetShoot(true) is needed as well.
void TankUnit::SetActive(bool isActive) {
    m_IsActive = isActive;
    if (!isActive) SetShoot(false);
}

bool TankUnit::CheckPanelProcessing(const Panel& panel) const {
    // The comparison is strict, so a panel level with the last one passed is refused. With that
    // one at z 40, a panel at 40 fails and one at 55 counts.
    return panel.transform().position().z > panel.LastPassingPanelPosZ().z;
}

void TankUnit::Report(StageObjectType type, StageObjectBase& stageObject) {
    OnHitStageObjectEvent.Raise(*this, type, stageObject);
}

bool TankUnit::OnHitFireRatePanel(FireRatePanel& fireRatePanel) {
    if (!CheckPanelProcessing(fireRatePanel)) return false;
    Report(StageObjectType::Panel_FireRate, fireRatePanel);
    return true;
}

bool TankUnit::OnHitDistancePanel(DistancePanel& distancePanel) {
    if (!CheckPanelProcessing(distancePanel)) return false;
    Report(StageObjectType::Panel_Distance, distancePanel);
    return true;
}

bool TankUnit::OnHitTriplePanel(TriplePanel& triplePanel) {
    if (!CheckPanelProcessing(triplePanel)) return false;
    Report(StageObjectType::Panel_Triple, triplePanel);
    return true;
}

bool TankUnit::OnHitTankPanel(TankPanel& tankPanel) {
    if (!CheckPanelProcessing(tankPanel)) return false;
    Report(StageObjectType::Panel_Tank, tankPanel);
    return true;
}

bool TankUnit::OnHitDrumGimmick(DrumGimmick& gimmick) {
    Report(StageObjectType::Gimmick_Drum, gimmick);
    return false;
}

bool TankUnit::OnHitTankDrumRiding(TankDrumRiding& riding) {
    Report(StageObjectType::Gimmick_Drum_Tank, riding);
    return true;
}

bool TankUnit::OnHitMoneyDrumRiding(MoneyDrumRiding& riding) {
    // Added before the report, so a listener that reads this unit's money does so after the
    // addition.
    m_Money.AddValue(riding.Value());
    Report(StageObjectType::Gimmick_Drum_Money, riding);
    return true;
}

bool TankUnit::OnHitMoneyItem(MoneyItem& item) {
    m_Money.AddValue(item.Value());
    Report(StageObjectType::Item_Money, item);
    return true;
}

void TankUnit::Update() {
    if (!m_IsInitialized || !m_IsActive) return;
    Tank* tank = m_Tank.Get();
    BulletShooter* gun = m_BulletShooter.Get();
    // Kept up to date even while shooting is off, so that the gun already has the current muzzle
    // position when it starts.
    if (tank && gun) gun->SetStartPoint(tank->ShotPoint());
    if (!m_IsShoot) return;
    const InputManager* input = InputManager::Instance();
    if (!input) return;
    switch (input->CurrentTouchState()) {
    case InputManager::TouchState::Middle:
        if (tank) tank->SetWheelActive(true);
        if (gun) gun->SetIsShoot(true);
        break;
    case InputManager::TouchState::None:
    case InputManager::TouchState::End:
        if (tank) tank->SetWheelActive(false);
        if (gun) gun->SetIsShoot(false);
        break;
    // The first moment of a touch changes nothing: wheels and gun keep their state until the touch
    // turns to Middle or ends.
    case InputManager::TouchState::Begin:
        break;
    }
}

} // namespace convoy
