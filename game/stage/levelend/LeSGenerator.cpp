/*
 * Lays out the level-end sequence under its own transform: for each data row a coloured road
 * piece, a line of drums at its far end and a multiplier text, then an end road with a barrier.
 * Create first clears the previous build, then carries a running z from row to row and hands the
 * final one to CreateEnd. Row objects are kept in lists, the end road and barrier in references of
 * their own, so both SetActive and DestroyCreateObject treat the two groups separately.
 */
#include "game/stage/levelend/LeSGenerator.h"

#include "engine/core/Color32.h"
#include "engine/core/StringFormat.h"
#include "engine/scene/SceneManager.h"
#include "game/stage/object/Road.h"
#include "game/stage/object/gimmick/DrumGimmick.h"

namespace convoy {

namespace {

using RidingType = DrumRidingObjectTemplateList::DrumRidingObjectType::Value;

// The empty list is static so that the returned reference stays valid when nothing has been built
// yet.
template <class T>
const std::vector<engine::Ref<T>>& OrEmpty(const std::optional<std::vector<engine::Ref<T>>>& list) {
    static const std::vector<engine::Ref<T>> empty;
    return list ? *list : empty;
}

// Leaves the optional holding an empty list in either case; Create depends on this, since it
// pushes through the optionals without checking them.
template <class T> void DestroyAndEmpty(std::optional<std::vector<engine::Ref<T>>>& list) {
    if (list) {
        for (const auto& entry : *list)
            if (T* object = entry.Get()) engine::Destroy(object->sceneObject());
    } else {
        list.emplace();
        list->reserve(LeSGenerator::DEFAULT_CAPACITY);
    }
    list->clear();
}

void SetLocalZ(engine::Transform& t, float z) {
    const engine::Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x, p.y, z});
}

} // namespace

const std::vector<engine::Ref<Road>>& LeSGenerator::CreateRoadList() const {
    return OrEmpty(m_CreateRoadList);
}
const std::vector<engine::Ref<DrumGimmick>>& LeSGenerator::CreateDrumGimmickList() const {
    return OrEmpty(m_CreateDrumGimmickList);
}
const std::vector<engine::Ref<engine::TextMesh>>& LeSGenerator::CreateTextList() const {
    return OrEmpty(m_CreateTextList);
}

void LeSGenerator::Create(float width, float characterMaxForwardMoveSpeed,
                          const std::vector<LevelEndSequenceDataTable::Data>& dataList) {
    DestroyCreateObject();
    engine::Transform* parent = &transform();
    float s = 0.0f;
    for (std::size_t i = 0; i < dataList.size(); ++i) {
        const LevelEndSequenceDataTable::Data& row = dataList[i];
        float length = 0.0f;
        if (Road* road = engine::Instantiate(m_RoadTemplate, parent)) {
            SetLocalZ(road->transform(), s);
            road->SetWidth(width);
            // Timing counts from the start of the sequence, so the distance already laid is
            // subtracted. At speed 10, Timings 2 and 5 give lengths 20 and 30. A row's Timing must
            // exceed the previous one for a positive length.
            length = row.Timing * characterMaxForwardMoveSpeed - s;
            road->SetLength(length);
            const engine::Color32 color(row.BaseColor);
            road->SetSideColor(color);
            road->SetCenterColor(color);
            m_CreateRoadList->push_back(road);
        } else {
            // The length is needed even without a road, or the drums and all later rows would move
            // forward.
            length = row.Timing * characterMaxForwardMoveSpeed - s;
        }
        // From here s is the row's far edge, which is where its drums stand.
        s += length;

        for (int k = 0; k < DRUM_NUM; ++k) {
            DrumGimmick* drum = engine::Instantiate(m_DrumTemplate, parent);
            if (!drum) continue;
            const float y = drum->transform().localPosition().y;
            // Spaces the drums a third of the width apart, starting a third left of centre: at
            // width 6, k = 0, 1, 2 give x = -2, 0, 2.
            drum->transform().SetLocalPosition(
                {(width / 3.0f) * static_cast<float>(k) - width * 0.33333334f, y, s});
            drum->SetValue(RidingType::Money, row.Value);
            m_CreateDrumGimmickList->push_back(drum);
        }

        if (engine::TextMesh* text = engine::Instantiate(m_TextTemplate, parent)) {
            // With rows of equal length this is the middle of the row: at length 10, the second
            // row has s = 20 and i = 1, giving 10 + 5 = 15.
            SetLocalZ(text->transform(), s * 0.5f + length * static_cast<float>(i) * 0.5f);
            text->SetText(engine::Format("x{0}", static_cast<int>(i) + 1));
            m_CreateTextList->push_back(text);
        }
    }
    // Without rows, s is still 0 and there is no colour to pass on, so the end road starts at the
    // origin and keeps its template's colours.
    CreateEnd(width, s, dataList.empty() ? nullptr : &dataList.back());
}

void LeSGenerator::CreateEnd(float width, float s, const LevelEndSequenceDataTable::Data* lastRow) {
    // The barrier template decides for both: without it no end road is made either.
    if (!m_EndBarrierTemplate) return;
    if (Road* road = engine::Instantiate(m_RoadTemplate, &transform())) {
        SetLocalZ(road->transform(), s);
        road->Set(width, m_EndRoadLength);
        if (lastRow) {
            const engine::Color32 color(lastRow->BaseColor);
            road->SetSideColor(color);
            road->SetCenterColor(color);
        }
        m_EndRoad = road;
    }
    if (DrumGimmick* barrier = engine::Instantiate(m_EndBarrierTemplate, &transform())) {
        const engine::Vector3 p = barrier->transform().localPosition();
        // The barrier closes the far edge of the end road, one road length past the last row.
        barrier->transform().SetLocalPosition({p.x, p.y, s + m_EndRoadLength});
        barrier->SetValue(RidingType::Money, END_BARRIER_VALUE);
        m_EndBarrier = barrier;
    }
}

void LeSGenerator::SetActive(bool isActive) {
    m_IsActive = isActive;
    // The list doesn't exist until the first Create or DestroyCreateObject. Roads and texts aren't
    // switched here.
    if (m_CreateDrumGimmickList) {
        for (const auto& entry : *m_CreateDrumGimmickList) {
            if (DrumGimmick* drum = entry.Get()) {
                drum->SetActive(isActive);
                drum->SetUpdateActive(isActive);
            }
        }
    }
    if (DrumGimmick* barrier = m_EndBarrier.Get()) {
        barrier->SetActive(isActive);
        barrier->SetUpdateActive(isActive);
    }
}

void LeSGenerator::DestroyCreateObject() {
    DestroyAndEmpty(m_CreateRoadList);
    DestroyAndEmpty(m_CreateDrumGimmickList);
    DestroyAndEmpty(m_CreateTextList);
    if (Road* road = m_EndRoad.Get()) engine::Destroy(road->sceneObject());
    if (DrumGimmick* barrier = m_EndBarrier.Get()) engine::Destroy(barrier->sceneObject());
    // Create may not make a new end road or barrier, so the references are cleared rather than
    // left on destroyed objects.
    m_EndRoad.Reset();
    m_EndBarrier.Reset();
}

} // namespace convoy
