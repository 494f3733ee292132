#pragma once
// Owns the save record: reads it once on request, hands it out for in-place changes and writes it
// back after each level result. Blocking file access on the main thread.
#include <optional>
#include <string>

#include "common/singleton/SingletonBehaviour.h"
#include "game/data/SaveData.h"

namespace convoy {

class SaveDataManager : public SingletonBehaviour<SaveDataManager> {
public:
    // A load has completed and the record is usable.
    bool IsLoaded() const { return m_IsLoaded; }
    // True only inside LoadSaveData.
    bool IsLoading() const { return m_IsLoading; }
    // The record was made fresh (no file, an empty one, or one that did not read or parse);
    // cleared by the next successful write.
    bool IsNewData() const { return m_IsNewData; }

    // The record, changed in place by its users; null until the first load.
    SaveData* GetSaveData() { return m_SaveData ? &*m_SaveData : nullptr; }
    const SaveData* GetSaveData() const { return m_SaveData ? &*m_SaveData : nullptr; }

    // Reads the file; any failure gives a fresh record. Logs nothing and changes no file.
    void LoadSaveData();

    // <persistent data directory>/savedata.json
    static std::string GetSavePath();
    // Where a save file that could not be read is kept before it is replaced (the newest such
    // file; earlier ones move on to ".bad.1", ".bad.2", ...).
    static std::string GetUnreadableSavePath();

    // Replaces the file atomically, creating the directory when needed. A file that the last load
    // could not read is first kept under GetUnreadableSavePath(). On failure logs one error and
    // returns false, leaving IsNewData as it was.
    bool SaveCurrentProgress();

    // True when the file cannot be opened for reading and writing with an exclusive lock,
    // including when it does not exist.
    bool IsSaveFileLocked() const;

    // Removes the file; a missing file is no failure.
    static bool DeleteSaveData();

private:
    std::optional<SaveData> m_SaveData;
    bool m_IsLoaded = false;
    bool m_IsLoading = false;
    bool m_IsNewData = false;
    // The file the record came from exists but did not read or parse: its bytes are old
    // progress that the next write must not destroy.
    bool m_KeepUnreadableFile = false;
    std::string m_UnreadableReason;
};

} // namespace convoy
