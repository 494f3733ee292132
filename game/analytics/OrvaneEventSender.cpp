/*
 * Adapts the game's events to two SDKs: level events go to the publisher SDK and error events to
 * the analytics SDK.
 */
#include "game/analytics/OrvaneEventSender.h"

#include "engine/sdk/PublisherSdk.h"
#include "game/analytics/ExternalIntegrationManager.h"

namespace convoy {

using engine::AnalyticsSdk;
using engine::PublisherSdk;

// The flag is set by the publisher SDK's ready report, yet through EventSender it holds back error
// events as well.
bool OrvaneEventSender::IsReady() const { return ExternalIntegrationManager::IsReadyOrvane(); }

void OrvaneEventSender::SendLevelStart(int level) { PublisherSdk::LevelStarted(level); }

void OrvaneEventSender::SendLevelFail(int level) { PublisherSdk::LevelFailed(level); }

// Score and first-clear flag are dropped, as only the level is passed on.
void OrvaneEventSender::SendLevelComplete(int level, int /*score*/, bool /*isFirstClearAllStage*/) {
    PublisherSdk::LevelCompleted(level);
}

void OrvaneEventSender::SendErrorEvent(ErrorSeverity errorSeverity, const std::string& message) {
    AnalyticsSdk::TrackErrorEvent(ConvertErrorSeverity(errorSeverity), message);
}

AnalyticsSdk::Severity OrvaneEventSender::ConvertErrorSeverity(ErrorSeverity errorSeverity) {
    switch (errorSeverity) {
    case ErrorSeverity::Debug: return AnalyticsSdk::Severity::Debug;
    case ErrorSeverity::Info: return AnalyticsSdk::Severity::Info;
    case ErrorSeverity::Warning: return AnalyticsSdk::Severity::Warning;
    case ErrorSeverity::Error: return AnalyticsSdk::Severity::Error;
    case ErrorSeverity::Critical: return AnalyticsSdk::Severity::Critical;
    // Values without a case of their own are sent as Undefined instead of being rejected.
    default: return AnalyticsSdk::Severity::Undefined;
    }
}

} // namespace convoy
