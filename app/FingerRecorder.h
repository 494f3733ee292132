#pragma once
// Writes the finger events of a run as an input script (the format ScriptedInput reads),
// every event keyed by the frame in which it took effect, so that --input replays the run
// exactly whatever drove it.
//
//   {"origin": "top-left", "events": [
//   {"frame": 95, "type": "down", "x": 270, "y": 760},
//   {"frame": 99, "type": "up", "x": 270, "y": 760}
//   ]}
//
// One event a line, flushed as it is written; a run that dies leaves a file that lacks
// only the closing "]}". Positions are written as given, in the origin of their source,
// with enough digits to read back the same float.
#include <string>

#include "app/OutputFile.h"

namespace convoy::app {

class FingerRecorder {
public:
    enum class Type { Down, Move, Up, Cancel };

    bool Open(const std::string& path, bool topLeftOrigin, std::string& error);
    // `x`, `y` are ignored for Cancel; `pointerId` is written only when it is not 0.
    bool Record(long long frame, Type type, float x, float y, int pointerId, std::string& error);
    // Ends the script; the file is valid input from then on.
    bool Close(std::string& error);

    bool IsOpen() const { return m_File.IsOpen(); }
    int Count() const { return m_Count; }

private:
    OutputFile m_File;
    int m_Count = 0;
};

} // namespace convoy::app
