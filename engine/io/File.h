#pragma once
// Whole-file reads and crash-safe writes. Only regular files are opened: a pipe or device put in
// a file's place is reported instead of blocking the game in open() or read().
#include <cstddef>
#include <limits>
#include <string>

namespace engine {

class File {
public:
    // The player's own files (save, settings, wallet) hold a few kilobytes; one far larger than
    // that is not the game's and is refused unread.
    static constexpr std::size_t PLAYER_FILE_MAX_BYTES = 1 << 20;
    // How many unreadable copies of one file KeepUnreadable keeps: "<path>.bad" (the newest),
    // then "<path>.bad.1" and up.
    static constexpr int KEPT_UNREADABLE_COPIES = 5;

    // A regular file (or a link to one) is at the path.
    static bool Exists(const std::string& path);
    // Something other than a directory is at the path: a file, a pipe, a device, a link even
    // if it leads nowhere. What a file that cannot be read may be, and may be moved aside.
    static bool Occupied(const std::string& path);
    // False when the file is missing, not a regular file, larger than `maxBytes` or unreadable;
    // `error` says why.
    static bool ReadAllText(const std::string& path, std::string& out, std::string* error = nullptr,
                            std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    // Writes to a temporary file beside `path`, flushes it to disk and renames it over
    // `path`, so a crash leaves either the old file or the new one, never a torn one.
    static bool WriteAllTextAtomic(const std::string& path, const std::string& text,
                                   std::string* error = nullptr);
    // Appends one line and flushes it (an append-only log survives a crash up to its last line).
    static bool AppendLine(const std::string& path, const std::string& line, std::string* error = nullptr);
    static bool Delete(const std::string& path, std::string* error = nullptr);
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Moves a file that could not be read out of the way as "<path>.bad", first moving earlier
    // copies up one number ("<path>.bad" to "<path>.bad.1", ...); the oldest beyond
    // KEPT_UNREADABLE_COPIES is dropped. `kept` is the new copy's path.
    static bool KeepUnreadable(const std::string& path, std::string& kept, std::string* error = nullptr);
    // Creates the directory and its parents; true when it exists afterwards.
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
};

} // namespace engine
