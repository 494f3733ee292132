#pragma once
// The player's progress: the stage to play next, result counts and the last-stage flags. Written
// to the save file field by field under these exact names.
#include <vector>

#include "engine/io/Json.h"

namespace convoy {

class SaveData {
public:
    struct StageData {
        int stageId = 0;
        int clear_count = 0;
        int high_score = 0;

        CONVOY_JSON_FIELDS(stageId, clear_count, high_score)
    };

    int stage_id = 0;
    int stage_clear_count = 0;          // results written over all stages; saturates
    std::vector<StageData> stage_data;  // in the order of each stage's first result
    bool once = false;
    bool isFirstClear = false;          // a result was written for the highest stage

    // Records one result, cleared or lost.
    void WriteStageClear(int stageId, int stageMax, int score);

    // Null when the stage has no entry.
    StageData* GetStageDataFromStageId(int stageId);
    const StageData* GetStageDataFromStageId(int stageId) const;
    // 0 when the stage has no entry.
    int GetClearCount(int stageId) const;
    int GetHighScore(int stageId) const;

    CONVOY_JSON_FIELDS(stage_id, stage_clear_count, stage_data, once, isFirstClear)
};

} // namespace convoy
