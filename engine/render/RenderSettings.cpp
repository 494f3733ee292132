/*
 * Keeps one shared settings object; Reset assigns defaults in place, so held references stay
 * valid.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
RenderSettings g_Settings;
}

RenderSettings& RenderSettings::Current() {
    return g_Settings;
}
void RenderSettings::Reset() {
    g_Settings = RenderSettings{};
}

} // namespace engine
