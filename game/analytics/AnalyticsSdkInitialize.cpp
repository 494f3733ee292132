/*
 * Gives the start and each of the four authorisation answers an entry point to the same SDK call.
 * Initialize::Start() makes that call too, so it can happen more than once in a run.
 */
#include "game/analytics/AnalyticsSdkInitialize.h"

#include "engine/sdk/AnalyticsSdk.h"

namespace convoy {

void AnalyticsSdkInitialize::_Start() { engine::AnalyticsSdk::Initialize(); }
void AnalyticsSdkInitialize::AnalyticsATTListenerNotDetermined() { engine::AnalyticsSdk::Initialize(); }
void AnalyticsSdkInitialize::AnalyticsATTListenerRestricted() { engine::AnalyticsSdk::Initialize(); }
void AnalyticsSdkInitialize::AnalyticsATTListenerDenied() { engine::AnalyticsSdk::Initialize(); }
void AnalyticsSdkInitialize::AnalyticsATTListenerAuthorized() { engine::AnalyticsSdk::Initialize(); }

} // namespace convoy
