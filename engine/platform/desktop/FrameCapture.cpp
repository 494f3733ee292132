/*
 * Saves a rendered frame as a PNG and locates the text font. CaptureIfDue runs after each frame,
 * does nothing until the requested one, then reads the backend's pixels and hands them to
 * WritePng. FindGameFont is independent of both.
 */
#include "engine/platform/desktop/FrameCapture.h"

#include <filesystem>

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace engine {

namespace fs = std::filesystem;

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // Four bytes a pixel. A negative width makes this value meaningless, but the test below
    // rejects the width before the value is used.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < row * static_cast<std::size_t>(height)) {
        error = "no pixels to write";
        return false;
    }
    // Row y comes from row height - 1 - y: in a 2x3 image a row is 8 bytes, so the top output row
    // starts at input byte 16.
    std::vector<std::uint8_t> topDown(rgba.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)),
                    row, topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    // The frame is opaque; a stray alpha from blending must not punch holes in the image.
    for (std::size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(row))) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

bool CaptureIfDue(const ScreenshotRequest& request, long long frame, const gl::GlRenderBackend& backend) {
    // True also means that nothing was due, so a caller who wants to know whether the file was
    // written has to compare the frame number as well.
    if (!request || frame != request.frame) return true;
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    std::string error;
    if (!backend.ReadPixels(pixels, w, h)) {
        Log::Error("screenshot: frame " + std::to_string(frame) + " has no pixels to read");
        return false;
    }
    if (!WritePng(request.path, w, h, pixels, error)) {
        Log::Error("screenshot: " + error);
        return false;
    }
    const gl::FrameStats& s = backend.lastFrame();
    Log::Info("screenshot: frame " + std::to_string(frame) + " (" + std::to_string(w) + "x" +
              std::to_string(h) + ", " + std::to_string(s.drawCalls) + " draw calls, " +
              std::to_string(s.triangles) + " triangles) saved to " + request.path);
    return true;
}

// Candidates are appended in order of preference, and the whole list goes to FindFontFile. For an
// executable at /opt/x/bin/convoy they include /opt/x/bin/assets/fonts and
// /opt/x/share/convoy/assets/fonts.
std::string FindGameFont(std::vector<std::string>& searched) {
    constexpr const char* kFont = "DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (!Resources::Root().empty())
        searched.push_back((fs::path(Resources::Root()).parent_path() / "fonts" / kFont).string());
    // With the error code, an unreadable link throws nothing and only leaves out the two places
    // derived from the executable.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        searched.push_back((exe.parent_path() / "assets" / "fonts" / kFont).string());
        // Installed: bin/convoy beside share/convoy/assets, wherever the prefix went.
        searched.push_back(
            (exe.parent_path().parent_path() / "share" / "convoy" / "assets" / "fonts" / kFont).string());
    }
    searched.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + kFont);
    return gl::FindFontFile(searched);
}

} // namespace engine
