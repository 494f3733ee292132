/*
 * Streams finger events into a JSON file: Open writes the origin and the start of the array, each
 * Record appends one event, and Close adds the closing brackets. Until Close has run, the text is
 * not complete JSON.
 */
#include "app/FingerRecorder.h"

#include <charconv>

namespace convoy::app {

namespace {

const char* TypeName(FingerRecorder::Type type) {
    switch (type) {
    case FingerRecorder::Type::Down:
        return "down";
    case FingerRecorder::Type::Move:
        return "move";
    case FingerRecorder::Type::Up:
        return "up";
    case FingerRecorder::Type::Cancel:
        return "cancel";
    }
    return "?";
}

// The shortest text that reads back as the same double, and so as the same float.
std::string Number(float value) {
    char buf[32];
    // 0.1f is written as 0.10000000149011612; the longest such text has 24 characters, so it fits
    // the buffer.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value));
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

} // namespace

bool FingerRecorder::Open(const std::string& path, bool topLeftOrigin, std::string& error) {
    m_Count = 0;
    if (!m_File.Open(path, error)) return false;
    return m_File.Write(std::string("{\"origin\": \"") + (topLeftOrigin ? "top-left" : "bottom-left") +
                            "\", \"events\": [",
                        error);
}

bool FingerRecorder::Record(long long frame, Type type, float x, float y, int pointerId, std::string& error) {
    // The comma goes before each event but the first, so the array never ends in one.
    std::string line = m_Count == 0 ? "\n" : ",\n";
    line += "{\"frame\": " + std::to_string(frame) + ", \"type\": \"" + TypeName(type) + "\"";
    if (type != Type::Cancel) line += ", \"x\": " + Number(x) + ", \"y\": " + Number(y);
    // Pointer 0 is left out, so a missing id means 0.
    if (pointerId != 0) line += ", \"id\": " + std::to_string(pointerId);
    line += "}";
    ++m_Count;
    return m_File.Write(line, error);
}

bool FingerRecorder::Close(std::string& error) {
    if (!m_File.IsOpen()) return true;
    if (!m_File.Write("\n]}\n", error)) {
        // The caller gets the write's error, not one from this close.
        std::string ignored;
        m_File.Close(ignored);
        return false;
    }
    return m_File.Close(error);
}

} // namespace convoy::app
