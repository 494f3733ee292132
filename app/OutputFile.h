#pragma once
// A file the launcher writes while the game runs (the report, the finger recording):
// created or truncated when opened, and flushed after every write, so a run that dies
// leaves everything up to its last write.
#include <cstdio>
#include <string>
#include <string_view>

namespace convoy::app {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // On failure `error` is one line naming the file and the reason.
    bool Open(const std::string& path, std::string& error);
    bool Write(std::string_view text, std::string& error);
    bool Close(std::string& error);

    bool IsOpen() const { return m_File != nullptr; }
    const std::string& Path() const { return m_Path; }

private:
    std::string Failure(const char* what, int err) const;

    std::FILE* m_File = nullptr;
    std::string m_Path;
};

} // namespace convoy::app
