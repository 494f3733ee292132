/*
 * Reads the save file into a record held in memory and writes that record back on request. A load
 * that finds an existing but unreadable file starts a fresh record and sets a flag, and the next
 * save acts on that flag by moving the old file aside before writing. Saving therefore needs a
 * load first. The lock check and the deletion touch only the file, never the record.
 */
#include "game/data/SaveDataManager.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"

namespace convoy {

namespace {
void LogWriteError(const std::string& path, const std::string& reason) {
    engine::Log::Error("Cannot write save file '" + path + "': " + reason);
}
} // namespace

std::string SaveDataManager::GetSavePath() {
    return engine::Application::persistentDataPath() + "/savedata.json";
}

std::string SaveDataManager::GetUnreadableSavePath() {
    return GetSavePath() + ".bad";
}

void SaveDataManager::LoadSaveData() {
    m_IsLoading = true;
    // The destructor lowers the flag however the function is left, including by an exception.
    struct LoadingScope {
        bool& flag;
        ~LoadingScope() { flag = false; }
    } loadingScope{m_IsLoading};

    const std::string path = GetSavePath();
    std::string text;
    SaveData loaded;
    bool fresh = false;
    bool unreadable = false;
    std::string reason;
    if (!engine::File::ReadAllText(path, text, &reason, engine::File::PLAYER_FILE_MAX_BYTES)) {
        fresh = true;
        // A pipe, a directory or a file nobody may read: someone's, so kept aside, never replaced.
        unreadable = engine::File::Occupied(path);
    } else if (text.empty()) {
        // An empty file holds no progress, so it is not marked for keeping and the next save
        // simply replaces it.
        fresh = true;
    } else if (!engine::Json::FromJson(text, loaded, &reason)) {
        fresh = true;
        unreadable = true;
    }

    // Replaces the whole record, so changes made since the last save are lost on a reload.
    m_SaveData = fresh ? SaveData{} : std::move(loaded);
    m_IsNewData = fresh;
    m_KeepUnreadableFile = unreadable;
    m_UnreadableReason = unreadable ? reason : std::string();
    m_IsLoaded = true;
}

bool SaveDataManager::SaveCurrentProgress() {
    const std::string path = GetSavePath();
    if (!m_SaveData) {
        LogWriteError(path, "no save record has been loaded");
        return false;
    }
    const std::string text = engine::Json::ToJson(*m_SaveData);

    std::string error;
    const std::string directory = std::filesystem::path(path).parent_path().string();
    if (!directory.empty() && !engine::File::CreateDirectories(directory, &error)) {
        LogWriteError(path, error);
        return false;
    }

    // Checked again because the file may have gone since the load, in which case there is nothing
    // to keep. If keeping it fails, the save stops here with the flag still set, so the old bytes
    // stay and a later save tries again.
    if (m_KeepUnreadableFile && engine::File::Occupied(path)) {
        std::string kept;
        if (!engine::File::KeepUnreadable(path, kept, &error)) {
            LogWriteError(path, "the unreadable file could not be kept as '" + GetUnreadableSavePath() +
                                    "': " + error);
            return false;
        }
        engine::Log::Warning("Save file '" + path + "' could not be read (" + m_UnreadableReason +
                             "); kept it as '" + kept + "' and started a fresh one");
    }
    // Lowered before the write, because by now the unreadable file no longer occupies the path,
    // whether or not the write succeeds.
    m_KeepUnreadableFile = false;

    if (!engine::File::WriteAllTextAtomic(path, text, &error)) {
        LogWriteError(path, error);
        return false;
    }
    m_IsNewData = false;
    return true;
}

bool SaveDataManager::IsSaveFileLocked() const {
    // Without O_CREAT the check never creates the file, so a missing one counts as locked.
    const int fd = ::open(GetSavePath().c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return true;
    // LOCK_NB makes the call return at once instead of waiting for the holder. The lock is
    // advisory, so only holders that also use flock are noticed.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd); // also drops the lock
    return locked;
}

// The record in memory survives, so a later SaveCurrentProgress writes the same progress out
// again.
bool SaveDataManager::DeleteSaveData() {
    const std::string path = GetSavePath();
    std::string error;
    if (engine::File::Delete(path, &error)) return true;
    engine::Log::Error("Cannot delete save file '" + path + "': " + error);
    return false;
}

} // namespace convoy
