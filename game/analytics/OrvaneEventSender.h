#pragma once
#include "engine/sdk/AnalyticsSdk.h"
#include "game/analytics/ISendableEvent.h"

namespace convoy {

// Level events to the publisher SDK; error events to the analytics SDK.
class OrvaneEventSender : public ISendableEvent {
public:
    bool IsReady() const override;
    void SendLevelStart(int level) override;
    void SendLevelFail(int level) override;
    void SendLevelComplete(int level, int score, bool isFirstClearAllStage) override;
    void SendErrorEvent(ErrorSeverity errorSeverity, const std::string& message) override;

    static engine::AnalyticsSdk::Severity ConvertErrorSeverity(ErrorSeverity errorSeverity);
};

} // namespace convoy
