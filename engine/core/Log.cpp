/*
 * Filters messages by level, then passes the rest to the current sink or, when there is none, to
 * stderr. LogCapture swaps itself in as the sink and puts the old one back when destroyed, so
 * nested captures must end in reverse order. Messages under the minimum level are dropped before a
 * capture can see them.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    // Built on first use, so logging works even while other static objects are being initialised.
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level < MinimumLevel()) return;
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture() {
    m_Previous = Log::SetSink(
        [this](LogLevel level, std::string_view message) { m_Entries.push_back({level, std::string(message)}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(m_Previous)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : m_Entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching entries, not occurrences: a message containing the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : m_Entries)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
