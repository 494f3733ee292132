/*
 * Keeps one entry per stage in a plain vector and finds it by linear search. Writing a result adds
 * the entry when it is missing; the read methods add nothing and fall back to 0.
 */
#include "game/data/SaveData.h"

#include <climits>

namespace convoy {

void SaveData::WriteStageClear(int stageId, int stageMax, int score) {
    if (stage_clear_count < INT_MAX) ++stage_clear_count;
    if (stageId == stageMax && !isFirstClear) isFirstClear = true;

    StageData* entry = GetStageDataFromStageId(stageId);
    if (!entry) {
        stage_data.push_back(StageData{stageId, 0, 0});
        // Taken after the push, because growing the vector can move its entries. Entry pointers
        // handed out earlier may dangle for the same reason.
        entry = &stage_data.back();
    }
    if (entry->clear_count < INT_MAX) ++entry->clear_count;
    // Only a higher score replaces the stored one: with 120 stored, 90 changes nothing and 150
    // becomes the new best.
    if (score > entry->high_score) entry->high_score = score;
}

SaveData::StageData* SaveData::GetStageDataFromStageId(int stageId) {
    for (StageData& entry : stage_data)
        if (entry.stageId == stageId) return &entry;
    return nullptr;
}

const SaveData::StageData* SaveData::GetStageDataFromStageId(int stageId) const {
    for (const StageData& entry : stage_data)
        if (entry.stageId == stageId) return &entry;
    return nullptr;
}

int SaveData::GetClearCount(int stageId) const {
    const StageData* entry = GetStageDataFromStageId(stageId);
    return entry ? entry->clear_count : 0;
}

int SaveData::GetHighScore(int stageId) const {
    const StageData* entry = GetStageDataFromStageId(stageId);
    return entry ? entry->high_score : 0;
}

} // namespace convoy
