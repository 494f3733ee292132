/*
 * Builds a course from table rows and reports how the run ends. Init must come first: it makes the
 * lane geometry, without which Create does nothing. Create then removes the previous course,
 * instantiates, places and configures an object for each row that has a template, lets a Goal row
 * set the road length and the level end, and finally subscribes to the player. The player's Goal
 * or Death status comes back through that subscription as OnStageEndEvent with true or false.
 * SetUpdateActive passes one on/off switch to the built objects, the goal, the level end and the
 * player.
 */
#include "game/stage/StageManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Vector2.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraManager.h"
#include "game/character/NeoPlayer.h"
#include "game/stage/levelend/LeSGenerator.h"
#include "game/stage/object/GoalLine.h"
#include "game/stage/object/Road.h"
#include "game/stage/object/StageObjectBase.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/GimmickBase.h"
#include "game/stage/object/panel/DistancePanel.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "game/stage/object/panel/TankPanel.h"
#include "game/stage/object/panel/TriplePanel.h"

namespace convoy {

namespace {

// Toward zero, as the rows' numbers are meant; values beyond the int range (or not numbers at
// all) would be undefined behaviour in a plain cast, so they stop at the range's ends.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // As a float this constant is 2147483648, one past the int range, so the test must include
    // equality; the next smaller float, 2147483520, still fits.
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Leaves the list present and empty either way, which lets Create push into it without a check.
// Entries whose object is already gone give null and are passed over.
template <class T> void DestroyAndEmpty(std::optional<std::vector<engine::Ref<T>>>& list) {
    if (list) {
        for (const auto& entry : *list)
            if (T* object = entry.Get()) engine::Destroy(object->sceneObject());
    } else {
        list.emplace();
        list->reserve(StageManager::DEFAULT_CAPACITY);
    }
    list->clear();
}

void LogWrongClass(const StageDataTable::Data& row, const char* expected) {
    engine::Log::Warning(engine::Format(
        "StageManager: the template for ObjectType {0} is not a {1}; the object stays unconfigured",
        row.ObjectType, expected));
}

} // namespace

const std::vector<engine::Ref<StageObjectBase>>& StageManager::CreateStageObjectList() const {
    static const std::vector<engine::Ref<StageObjectBase>> empty;
    return m_CreateStageObjectList ? *m_CreateStageObjectList : empty;
}

const std::vector<engine::Ref<GimmickBase>>& StageManager::CreateGimmickList() const {
    static const std::vector<engine::Ref<GimmickBase>> empty;
    return m_CreateGimmickList ? *m_CreateGimmickList : empty;
}

void StageManager::Init() {
    m_LaneManager = std::make_unique<convoy::LaneManager>();
    m_LaneManager->SetWidth(m_Width);
    m_LaneManager->SetLanes(&m_LaneDataList);

    // The lanes are ready by now, so returning early below costs only the camera set-up.
    CameraManager* cameraManager = CameraManager::Instance();
    if (!cameraManager) return;
    engine::VirtualCamera* vcam = cameraManager->CurrentVirtualCamera();
    if (!vcam) return;
    engine::Transform* squad = m_NeoPlayer ? &m_NeoPlayer->transform() : nullptr;
    vcam->SetFollow(squad);
    vcam->SetLookAt(squad);
}

void StageManager::Create(const std::vector<StageDataTable::Data>& stageDataList,
                          const std::vector<LevelEndSequenceDataTable::Data>& levelEndSequenceDataList) {
    if (!m_LaneManager) return;
    // Clears the previous course and also brings both lists into being; the loop below
    // dereferences them.
    DestroyCreateObject();

    const float leftEdge = m_LaneManager->LeftEdge();
    const float rightEdge = m_LaneManager->RightEdge();
    const float speed = m_NeoPlayer ? m_NeoPlayer->Param().ForwardMoveSpeed() : 0.0f;

    for (const StageDataTable::Data& row : stageDataList) {
        // A Timing of 3 at speed 5 lies at z = 15. Without a player the speed is 0 and the whole
        // course lands at z = 0.
        const float z = row.Timing * speed;
        StageObjectBase* object = nullptr;
        const StageObjectTemplateList::TemplateType* stageObjectTemplate = nullptr;
        if (m_StageObjectTemplateList &&
            m_StageObjectTemplateList->TryGetTemplate(
                static_cast<StageObjectTemplateList::StageObjectType::Value>(row.ObjectType),
                stageObjectTemplate)) {
            object = engine::Instantiate(*stageObjectTemplate, &transform());
        }
        if (object) {
            // PosX is a fraction of the road from left to right: on a road from -5 to 5, 0.25
            // gives x = -2.5, and values outside 0 to 1 stop at the road's edge.
            const float t = std::clamp(row.PosX, 0.0f, 1.0f);
            const float x = leftEdge + (rightEdge - leftEdge) * t;
            // Outside every lane the index stays 0, which is what the squad expects.
            int laneIndex = 0;
            m_LaneManager->TryGetLaneIndex(engine::Vector2(x, z), laneIndex);
            // Placed before ConfigureRow, since the panels' SetWidth is given the position read
            // back from the transform.
            object->transform().SetPosition({x, 0.0f, z});
            object->Init(*this);
            object->SetLaneIndex(laneIndex);
            m_CreateStageObjectList->push_back(object);
        }
        // Tested apart from object, because a Goal row sets the road length and the level end even
        // when it has no template.
        if (static_cast<GameDefine::ObjectType>(row.ObjectType) == GameDefine::ObjectType::Goal)
            PlaceGoal(z, levelEndSequenceDataList);
        else if (object)
            ConfigureRow(*object, row);
    }

    // Subscribed before the player's Init, so a status change raised during Init is already heard.
    SubscribeStatus();
    if (m_NeoPlayer) m_NeoPlayer->Init(*m_LaneManager);
}

void StageManager::PlaceGoal(float z,
                             const std::vector<LevelEndSequenceDataTable::Data>& levelEndSequenceDataList) {
    if (m_Road) m_Road->SetLength(z);
    const float goalLength = m_GoalLine ? m_GoalLine->Length() : 0.0f;
    if (m_GoalLine) {
        const engine::Vector3 p = m_GoalLine->transform().position();
        // The goal line is set half its length past the road's end and the level end a full length
        // past it: with z = 100 and a length of 4, they stand at 102 and 104.
        m_GoalLine->transform().SetPosition({p.x, p.y, z + goalLength * 0.5f});
    }
    if (m_LeSGenerator) {
        const engine::Vector3 p = m_LeSGenerator->transform().position();
        m_LeSGenerator->transform().SetPosition({p.x, p.y, z + goalLength});
        const float speed = m_NeoPlayer ? m_NeoPlayer->Param().ForwardMoveSpeed() : 0.0f;
        m_LeSGenerator->Create(m_Width, speed, levelEndSequenceDataList);
    }
}

void StageManager::ConfigureRow(StageObjectBase& object, const StageDataTable::Data& row) {
    // Value1 is a share of the road width for panels but the riding object's type for drums, so
    // what a column means depends on ObjectType.
    const float panelWidth = m_LaneManager->Width() * row.Value1;
    switch (static_cast<GameDefine::ObjectType>(row.ObjectType)) {
    case GameDefine::ObjectType::Panel_FireRate:
    case GameDefine::ObjectType::Panel_Distance: {
        const bool fireRate =
            static_cast<GameDefine::ObjectType>(row.ObjectType) == GameDefine::ObjectType::Panel_FireRate;
        // The cast goes to the concrete panel class first, so a template of the other number panel
        // gives null and is reported instead of silently taking the value.
        NumberPanel* panel = fireRate ? static_cast<NumberPanel*>(dynamic_cast<FireRatePanel*>(&object))
                                      : static_cast<NumberPanel*>(dynamic_cast<DistancePanel*>(&object));
        if (!panel) return LogWrongClass(row, fireRate ? "FireRatePanel" : "DistancePanel");
        panel->SetWidth(panel->transform().position(), panelWidth);
        panel->SetValue(static_cast<NumberPanel::OperatorType>(TruncateToInt(row.Value2)),
                        TruncateToInt(row.Value3));
        return;
    }
    case GameDefine::ObjectType::Panel_Triple:
    case GameDefine::ObjectType::Panel_Tank: {
        const bool triple =
            static_cast<GameDefine::ObjectType>(row.ObjectType) == GameDefine::ObjectType::Panel_Triple;
        SpritePanel* panel = triple ? static_cast<SpritePanel*>(dynamic_cast<TriplePanel*>(&object))
                                    : static_cast<SpritePanel*>(dynamic_cast<TankPanel*>(&object));
        if (!panel) return LogWrongClass(row, triple ? "TriplePanel" : "TankPanel");
        panel->SetWidth(panel->transform().position(), panelWidth);
        panel->SetValue(0);
        return;
    }
    case GameDefine::ObjectType::Gimmick_Drum_Tank: {
        auto* drum = dynamic_cast<DrumGimmick*>(&object);
        if (!drum) return LogWrongClass(row, "DrumGimmick");
        drum->SetValue(
            static_cast<DrumRidingObjectTemplateList::DrumRidingObjectType::Value>(TruncateToInt(row.Value1)),
            TruncateToInt(row.Value2));
        // The drum is already in the stage object list; this second entry lets SetUpdateActive
        // reach it as a gimmick too.
        m_CreateGimmickList->push_back(drum);
        return;
    }
    default:
        return;
    }
}

void StageManager::DestroyCreateObject() {
    DestroyAndEmpty(m_CreateStageObjectList);
    // A drum stands in both lists; a second destroy request for it changes nothing.
    DestroyAndEmpty(m_CreateGimmickList);
}

void StageManager::SetUpdateActive(bool isActive) {
    m_IsUpdateActive = isActive;
    if (m_CreateStageObjectList)
        for (const auto& entry : *m_CreateStageObjectList)
            if (StageObjectBase* object = entry.Get()) object->SetActive(isActive);
    if (m_CreateGimmickList)
        for (const auto& entry : *m_CreateGimmickList)
            if (GimmickBase* gimmick = entry.Get()) gimmick->SetUpdateActive(isActive);
    if (m_GoalLine) m_GoalLine->SetActive(isActive);
    if (m_LeSGenerator) m_LeSGenerator->SetActive(isActive);
    if (m_NeoPlayer) m_NeoPlayer->SetControlActive(isActive);
}

GameDefine::CharacterType StageManager::GetPlayerCharacterType() const {
    // Without a player this is 0, which matches none of the tank kinds, as they start at 1.
    return m_NeoPlayer ? m_NeoPlayer->CharacterType() : GameDefine::CharacterType{};
}

void StageManager::SetPlayerCharacterType(GameDefine::CharacterType characterType) {
    if (m_NeoPlayer) m_NeoPlayer->ChangeTank(characterType);
}

void StageManager::SubscribeStatus() {
    // Each build subscribes; dropping an earlier subscription first keeps one stage end per
    // status change however often the course is rebuilt.
    UnsubscribeStatus();
    NeoPlayer* player = m_NeoPlayer.Get();
    if (!player) return;
    // The handler captures this, so the token is kept to remove it before the manager goes.
    m_StatusToken = player->OnChangeStatusEvent.Add([this](NeoPlayer::Status status) {
        if (status == NeoPlayer::Status::Goal)
            OnStageEndEvent.Raise(true);
        else if (status == NeoPlayer::Status::Death)
            OnStageEndEvent.Raise(false);
    });
    // Remembers who was subscribed to, so that removal reaches that player even if m_NeoPlayer
    // later points to another.
    m_StatusSubscribedPlayer = player;
}

void StageManager::UnsubscribeStatus() {
    if (NeoPlayer* player = m_StatusSubscribedPlayer.Get()) player->OnChangeStatusEvent.Remove(m_StatusToken);
    m_StatusSubscribedPlayer.Reset();
    m_StatusToken = 0;
}

void StageManager::OnDestroy() {
    // Without this, a later status change would call into a destroyed manager.
    UnsubscribeStatus();
}

} // namespace convoy
