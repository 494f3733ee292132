/*
 * Counts wake-ups in one process-wide counter, so the SDK reads as started from the first Awake
 * until Reset.
 */
#include "engine/sdk/AttributionSdk.h"

namespace engine {

namespace {
int g_StartCount = 0;
}

void AttributionSdk::Awake() { ++g_StartCount; }
bool AttributionSdk::IsStarted() { return g_StartCount > 0; }
int AttributionSdk::StartCount() { return g_StartCount; }
void AttributionSdk::Reset() { g_StartCount = 0; }

} // namespace engine
