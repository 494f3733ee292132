#pragma once
// The engine log: three levels, one sink at a time (stderr unless a test captures it).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
    // Messages below this level are dropped (the launcher's --quiet style switches use it).
    static void SetMinimumLevel(LogLevel level);

    static const char* LevelName(LogLevel level);
};

// Collects every message while alive and restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { m_Entries.clear(); }

private:
    std::vector<LogEntry> m_Entries;
    Log::Sink m_Previous;
};

} // namespace engine
