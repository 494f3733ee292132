#pragma once
// Local stand-in for the analytics SDK: start-up and recorded error events.
#include <string>
#include <vector>

namespace engine {

class AnalyticsSdk {
public:
    enum class Severity { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

    static void Initialize();
    static bool IsInitialized();
    static int InitializeCount();
    static void TrackErrorEvent(Severity severity, const std::string& message);

    struct ErrorEvent {
        Severity severity;
        std::string message;
    };
    static const std::vector<ErrorEvent>& ErrorEvents();
    static void Reset();
};

} // namespace engine
