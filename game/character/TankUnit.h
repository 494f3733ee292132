#pragma once
// One member of the squad. It holds one model per tank kind and shows one of them, carries
// the gun and sets its values from the character table, the squad and the panels, and is
// the target that panels, drums, riders, items and the goal line look for. It accepts or
// refuses each touch and reports every accepted one to the squad, which decides what it does.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/anim/IntValueCount.h"
#include "game/character/BulletShooter.h"
#include "game/character/PlayerCharacterDataList.h"
#include "game/character/Tank.h"
#include "game/character/Unit.h"
#include "game/data/CharacterDataTable.h"
#include "game/effect/EffectPlayPointList.h"
#include "game/stage/GameDefine.h"
#include "game/stage/object/HitTargetInterfaces.h"

namespace convoy {

class Panel;
class StageObjectBase;

class TankUnit : public engine::Behaviour,
                 public Unit,
                 public IGoalTarget,
                 public IDistancePanelTarget,
                 public IFireRatePanelTarget,
                 public ITriplePanelTarget,
                 public ITankPanelTarget,
                 public IDrumGimmickTarget,
                 public ITankDrumRidingTarget,
                 public IMoneyDrumRidingTarget,
                 public IMoneyItemTarget {
public:
    // What a unit reports it touched.
    enum class StageObjectType : int {
        Panel_FireRate = 0,
        Panel_Distance = 1,
        Panel_Triple = 2,
        Panel_Tank = 3,
        Gimmick_Drum = 4,
        Gimmick_Drum_Tank = 5,
        Gimmick_Drum_Money = 6,
        Item_Money = 7,
    };

    // One kind the unit can show: its own model instance, its table row and its offsets.
    class TankData {
    public:
        TankData(Tank& tank, const CharacterDataTable::Data& data,
                 std::vector<UnitArrangementSystem::ArrangementData> arrangementOffsetList)
            : m_Tank(&tank), m_Data(data), m_ArrangementOffsetList(std::move(arrangementOffsetList)) {}
        Tank* GetTank() const { return m_Tank.Get(); }
        const CharacterDataTable::Data& Data() const { return m_Data; }
        const std::vector<UnitArrangementSystem::ArrangementData>& ArrangementOffsetList() const {
            return m_ArrangementOffsetList;
        }

    private:
        engine::Ref<Tank> m_Tank;
        // A copy: the table's rows belong to the table.
        CharacterDataTable::Data m_Data;
        std::vector<UnitArrangementSystem::ArrangementData> m_ArrangementOffsetList;
    };

    void Init(GameDefine::CharacterType initCharacterType);
    void ChangeTank(GameDefine::CharacterType characterType);

    // Interval in seconds; 0 and not settable while no row is shown, clamped to the row's limits.
    float GetFireRate() const;
    void SetFireRate(float rate);
    // Range; the same way as the interval.
    float GetFireDistance() const;
    void SetFireDistance(float distance);
    // Bullet speed, unclamped.
    float GetFireSpeed() const;
    void SetFireSpeed(float speed);
    int GetDirectionDataIndex() const;
    void SetDirectionDataIndex(int index);

    // False also stops the wheels and the gun at once.
    void SetShoot(bool isShoot);
    // False also stops shooting; the squad switches the scene object itself.
    void SetActive(bool isActive);

    // Unit.
    engine::Transform& UnitTransform() override { return transform(); }
    engine::Vector3 Size() const override { return m_Size; }
    const std::vector<UnitArrangementSystem::ArrangementData>& ArrangementOffsetList() const override;
    bool IsActive() const override { return m_IsActive; }

    bool IsInitialized() const { return m_IsInitialized; }
    bool IsShoot() const { return m_IsShoot; }
    // The model shown now; null before the first change.
    Tank* CurrentTank() const { return m_Tank.Get(); }
    // The row of the kind shown now; null before the first change.
    const CharacterDataTable::Data* CurrentData() const { return m_Data; }
    const std::map<int, TankData>& CreateTankDic() const { return m_CreateTankDic; }
    int Money() const { return m_Money.Value(); }

    // Target interfaces. Panels count only beyond the last panel any unit passed.
    bool OnHitFireRatePanel(FireRatePanel& fireRatePanel) override;
    bool OnHitDistancePanel(DistancePanel& distancePanel) override;
    bool OnHitTriplePanel(TriplePanel& triplePanel) override;
    bool OnHitTankPanel(TankPanel& tankPanel) override;
    // A tank never wears a drum down: it reports the crash and refuses the hit.
    int DrumAttackPower() const override { return 0; }
    bool IsDrumAttackPossible() const override { return true; }
    bool OnHitDrumGimmick(DrumGimmick& gimmick) override;
    bool OnHitTankDrumRiding(TankDrumRiding& riding) override;
    bool OnHitMoneyDrumRiding(MoneyDrumRiding& riding) override;
    bool OnHitMoneyItem(MoneyItem& item) override;

    engine::Event<TankUnit&, StageObjectType, StageObjectBase&> OnHitStageObjectEvent;

    void Update() override;

    // Editor-set.
    std::shared_ptr<const PlayerCharacterDataList> m_CharacterDataList;
    engine::Ref<engine::Transform> m_CharacterRoot;
    engine::Ref<BulletShooter> m_BulletShooter;
    Effect::EffectPlayPointList m_EffectPlayPointList;

private:
    bool CheckPanelProcessing(const Panel& panel) const;
    void Report(StageObjectType type, StageObjectBase& stageObject);

    std::map<int, TankData> m_CreateTankDic;
    engine::Ref<Tank> m_Tank;
    const CharacterDataTable::Data* m_Data = nullptr; // points into m_CreateTankDic
    const TankData* m_TankData = nullptr;
    IntValueCount m_Money;
    engine::Vector3 m_Size;
    bool m_IsInitialized = false;
    bool m_IsShoot = false;
    bool m_IsActive = false;
};

} // namespace convoy
