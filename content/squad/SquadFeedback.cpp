#include "content/squad/SquadFeedback.h"

#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/CameraManager.h"
#include "game/camera/VcamShake.h"
#include "game/data/CharacterDataTable.h"
#include "game/stage/object/gimmick/TankDrumRiding.h"
#include "game/stage/object/panel/DistancePanel.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "game/ui/FollowUpLabel.h"
#include "game/ui/FollowUpLabelManager.h"
#include "game/ui/UIPopUpValueManager.h"

namespace convoy::content {

namespace {
using Type = TankUnit::StageObjectType;
constexpr std::size_t kPoppedKept = 8;

// The frame (and engine life) in which a worse gate was last taken.
struct WorseGate {
    long long frame = -1;
    std::uint64_t resets = 0;
};
WorseGate g_WorseGate;

int AttackPower(GameDefine::CharacterType kind) {
    const CharacterDataTable* table = CharacterDataTable::Instance();
    const CharacterDataTable::Data* row = nullptr;
    if (table && table->TryGetDataListFromStageId(static_cast<int>(kind), row) && row)
        return row->BulletAttackPower;
    // Without the table, a higher kind hits harder.
    return static_cast<int>(kind);
}
} // namespace

const char* SquadFeedback::KindName(GameDefine::CharacterType kind) {
    switch (kind) {
    case GameDefine::CharacterType::Tank_1:
        return "SCOUT";
    case GameDefine::CharacterType::Tank_2:
        return "TWIN";
    case GameDefine::CharacterType::Tank_3:
        return "LASER";
    case GameDefine::CharacterType::Tank_4:
        return "ROCKET";
    case GameDefine::CharacterType::Tank_5:
        return "HEAVY";
    }
    return "TANK";
}

std::string SquadFeedback::RiderText(GameDefine::CharacterType before, GameDefine::CharacterType taken) {
    const int was = AttackPower(before), now = AttackPower(taken);
    // Up and down arrows: the font's own, and read at a glance.
    const char* mark = now > was ? " \u2191" : now < was ? " \u2193" : "";
    return std::string(KindName(taken)) + mark;
}

std::string SquadFeedback::GrowText(int added) {
    return "+" + std::to_string(added) + " TANK";
}

bool SquadFeedback::IsWorseGate(TankUnit::StageObjectType type, const StageObjectBase& gate) {
    const NumberPanel* panel = nullptr;
    if (type == Type::Panel_FireRate)
        panel = dynamic_cast<const FireRatePanel*>(&gate);
    else if (type == Type::Panel_Distance)
        panel = dynamic_cast<const DistancePanel*>(&gate);
    if (!panel) return false; // a spread or a tank only ever helps
    // The squad takes plus and minus; a minus of a positive number (or a plus of a negative
    // one) shortens the range or slows the fire.
    const int value = panel->Value();
    return (panel->OpeType() == NumberPanel::OperatorType::Minus && value > 0) ||
           (panel->OpeType() == NumberPanel::OperatorType::Plus && value < 0);
}

bool SquadFeedback::WorseGateTakenThisFrame() {
    return g_WorseGate.frame == engine::Time::frameCount() &&
           g_WorseGate.resets == engine::FrameLoop::resetCount();
}

GameDefine::CharacterType SquadFeedback::Kind() const {
    const NeoPlayer* squad = m_Squad.Get();
    if (!squad) return {};
    // The units show the first kind before any change names one.
    return squad->CharacterType() != GameDefine::CharacterType{} ? squad->CharacterType()
                                                                 : squad->m_InitCharacterType;
}

void SquadFeedback::Start() {
    NeoPlayer* squad = m_Squad.Get();
    if (!squad) return;
    for (const auto& ref : squad->m_TankUnitList) {
        TankUnit* unit = ref.Get();
        if (!unit) continue;
        unit->OnHitStageObjectEvent.Add(this, &SquadFeedback::OnUnitHit);
        m_Units.push_back(unit);
    }
    m_WasLive.assign(m_Units.size(), false);
    m_LastPosition.assign(m_Units.size(), engine::Vector3::zero);
}

void SquadFeedback::OnDestroy() {
    for (const auto& ref : m_Units)
        if (TankUnit* unit = ref.Get()) unit->OnHitStageObjectEvent.Remove(this, &SquadFeedback::OnUnitHit);
}

void SquadFeedback::OnUnitHit(TankUnit&, TankUnit::StageObjectType type, StageObjectBase& object) {
    if (type == Type::Gimmick_Drum_Tank) {
        if (const auto* rider = dynamic_cast<const TankDrumRiding*>(&object)) {
            m_RiderTaken = true;
            m_RiderKind = rider->ChangeCharacterType();
        }
        return;
    }
    if (IsWorseGate(type, object))
        g_WorseGate = {engine::Time::frameCount(), engine::FrameLoop::resetCount()};
}

void SquadFeedback::LateUpdate() {
    NeoPlayer* squad = m_Squad.Get();
    if (!squad || !squad->IsInitialized()) return;
    const int count = squad->TankCount();
    const GameDefine::CharacterType kind = Kind();
    if (m_Count < 0) {
        // The course has just been set up: what the squad starts with is no news.
        m_Count = count;
        m_Kind = kind;
    }

    if (m_RiderTaken) {
        PopUp(RiderText(m_Kind, m_RiderKind));
        m_RiderTaken = false;
    }
    if (count > m_Count) PopUp(GrowText(count - m_Count));

    const bool over = squad->CurrentStatus() == NeoPlayer::Status::Goal ||
                      squad->CurrentStatus() == NeoPlayer::Status::Death;
    for (std::size_t i = 0; i < m_Units.size(); ++i) {
        const TankUnit* unit = m_Units[i].Get();
        const bool live = unit && unit->IsActive() && unit->sceneObject().activeInHierarchy();
        // A tank gone while the squad drives on, or the last one lost: a red burst where it was.
        if (m_WasLive[i] && !live && count < m_Count && squad->CurrentStatus() != NeoPlayer::Status::Goal)
            LoseTank(m_LastPosition[i], !over);
        if (live) m_LastPosition[i] = unit->transform().position();
        m_WasLive[i] = live;
    }
    if (count == 0 && m_Count > 0 && squad->CurrentStatus() == NeoPlayer::Status::Death)
        LoseTank(squad->transform().position(), false);

    m_Count = count;
    m_Kind = kind;
    if (engine::Transform* anchor = m_BadgeAnchor.Get())
        anchor->SetPosition(squad->transform().position() + engine::Vector3(0.0f, m_BadgeHeight, 0.0f));
    ShowBadge(count);
}

void SquadFeedback::PopUp(const std::string& text) {
    m_Popped.push_back(text);
    if (m_Popped.size() > kPoppedKept) m_Popped.erase(m_Popped.begin());
    UIPopUpValueManager* popUps = UIPopUpValueManager::Instance();
    const NeoPlayer* squad = m_Squad.Get();
    if (!popUps || !squad) return;
    UIPopUpValue* popUp = nullptr;
    popUps->TryPopUp(text, squad->transform().position() + engine::Vector3(0.0f, m_PopUpHeight, 0.0f), popUp);
}

void SquadFeedback::ShowBadge(int count) {
    FollowUpLabel* badge = m_Badge.Get();
    if (!badge && count > 0) {
        FollowUpLabelManager* labels = FollowUpLabelManager::Instance();
        engine::Transform* anchor = m_BadgeAnchor.Get();
        if (!labels || !anchor || !labels->TryGetLabel(badge) || !badge) return;
        m_Badge = badge;
        badge->Init(anchor,
                    {FollowUpLabel::TextSettingsData([this] { return std::to_string(m_BadgeCount); })}, {},
                    [] { return true; });
        badge->SetIsFollowUpActive(true);
        m_BadgeCount = -1; // refresh below
    }
    if (!badge) return;
    // Shown from the count of one up, while the squad is in play; gone once the run is over.
    const NeoPlayer* squad = m_Squad.Get();
    const bool shown = count > 0 && squad && squad->IsControlActive();
    badge->SetDisplay(shown);
    if (count != m_BadgeCount) {
        m_BadgeCount = count;
        badge->UpdateValue();
    }
}

void SquadFeedback::LoseTank(const engine::Vector3& where, bool drivesOn) {
    ++m_LossBursts;
    if (engine::ParticleSystem* burst = m_LossBurst.Get()) {
        burst->transform().SetPosition(where);
        burst->Stop();
        burst->Clear();
        burst->Play();
    }
    // The death staging has its own, longer rumble.
    if (!drivesOn) return;
    if (CameraManager* cameras = CameraManager::Instance())
        if (VcamShake* shake = cameras->GetCurrentVirtualCameraExtension<VcamShake>()) shake->StartShake();
}

} // namespace convoy::content
