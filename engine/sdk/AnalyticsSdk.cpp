/*
 * Records analytics calls in process-wide memory: start-ups are counted and error events are kept
 * in call order until Reset.
 */
#include "engine/sdk/AnalyticsSdk.h"

namespace engine {

namespace {
struct State {
    int initializeCount = 0;
    std::vector<AnalyticsSdk::ErrorEvent> errors;
};
State g_Analytics;
} // namespace

void AnalyticsSdk::Initialize() { ++g_Analytics.initializeCount; }
bool AnalyticsSdk::IsInitialized() { return g_Analytics.initializeCount > 0; }
int AnalyticsSdk::InitializeCount() { return g_Analytics.initializeCount; }
void AnalyticsSdk::TrackErrorEvent(Severity severity, const std::string& message) {
    g_Analytics.errors.push_back({severity, message});
}
// The reference is to the live list, so later events show up in it and Reset empties it.
const std::vector<AnalyticsSdk::ErrorEvent>& AnalyticsSdk::ErrorEvents() { return g_Analytics.errors; }
void AnalyticsSdk::Reset() { g_Analytics = State{}; }

} // namespace engine
