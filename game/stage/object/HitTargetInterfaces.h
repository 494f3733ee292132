#pragma once
// What a stage object asks of the thing that touched it. Each operation returns true when
// the target took the hit; the stage object reacts (sound, effect, disappearing,
// counting down) only then. Targets are looked up as components on the reported
// transform's scene object.

namespace convoy {

class FireRatePanel;
class DistancePanel;
class TriplePanel;
class TankPanel;
class DrumGimmick;
class MoneyDrumRiding;
class TankDrumRiding;
class MoneyItem;

class IFireRatePanelTarget {
public:
    virtual ~IFireRatePanelTarget() = default;
    virtual bool OnHitFireRatePanel(FireRatePanel& fireRatePanel) = 0;
};

class IDistancePanelTarget {
public:
    virtual ~IDistancePanelTarget() = default;
    virtual bool OnHitDistancePanel(DistancePanel& distancePanel) = 0;
};

class ITriplePanelTarget {
public:
    virtual ~ITriplePanelTarget() = default;
    virtual bool OnHitTriplePanel(TriplePanel& triplePanel) = 0;
};

class ITankPanelTarget {
public:
    virtual ~ITankPanelTarget() = default;
    virtual bool OnHitTankPanel(TankPanel& tankPanel) = 0;
};

class IDrumGimmickTarget {
public:
    virtual ~IDrumGimmickTarget() = default;
    virtual int DrumAttackPower() const = 0;
    virtual bool IsDrumAttackPossible() const = 0;
    virtual bool OnHitDrumGimmick(DrumGimmick& gimmick) = 0;
};

class IMoneyDrumRidingTarget {
public:
    virtual ~IMoneyDrumRidingTarget() = default;
    virtual bool OnHitMoneyDrumRiding(MoneyDrumRiding& riding) = 0;
};

class ITankDrumRidingTarget {
public:
    virtual ~ITankDrumRidingTarget() = default;
    virtual bool OnHitTankDrumRiding(TankDrumRiding& riding) = 0;
};

class IMoneyItemTarget {
public:
    virtual ~IMoneyItemTarget() = default;
    virtual bool OnHitMoneyItem(MoneyItem& item) = 0;
};

// A marker: the goal line only counts things that carry it.
class IGoalTarget {
public:
    virtual ~IGoalTarget() = default;
};

} // namespace convoy
