#pragma once
// `--screenshot FILE --at-frame N`: after frame N has been drawn, its pixels go to a PNG and
// the run goes on. Also finds the font the GL backend bakes its glyphs from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/ScreenshotRequest.h"

namespace engine::gl {
class GlRenderBackend;
}

namespace engine {

// Writes RGBA rows given bottom row first (as GL reads them) top row first into a PNG.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp,
              std::string& error);

// Called after every frame; writes the screenshot on the requested one and logs what the
// frame cost the backend. Returns false when the file could not be written (logged).
bool CaptureIfDue(const ScreenshotRequest& request, long long frame, const gl::GlRenderBackend& backend);

// The font text is drawn with: beside the built-in assets, else the system's copy. Empty when
// neither exists; `searched` then says where it looked.
std::string FindGameFont(std::vector<std::string>& searched);

} // namespace engine
