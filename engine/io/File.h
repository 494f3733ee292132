#pragma once
// Whole-file reads and crash-safe writes.
#include <string>

namespace engine {

class File {
public:
    static bool Exists(const std::string& path);
    // False when the file is missing or unreadable; `error` says why.
    static bool ReadAllText(const std::string& path, std::string& out, std::string* error = nullptr);
    // Writes to a temporary file beside `path`, flushes it to disk and renames it over
    // `path`, so a crash leaves either the old file or the new one, never a torn one.
    static bool WriteAllTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
    // Appends one line and flushes it (an append-only log survives a crash up to its last line).
    static bool AppendLine(const std::string& path, const std::string& line, std::string* error = nullptr);
    static bool Delete(const std::string& path, std::string* error = nullptr);
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Creates the directory and its parents; true when it exists afterwards.
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
};

} // namespace engine
