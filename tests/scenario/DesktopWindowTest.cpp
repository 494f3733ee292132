#include <gtest/gtest.h>

#include <filesystem>

#include <stb_image.h>

#include "engine/render/gl/OffscreenContext.h"
#include "support/QuietMesa.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {
// RunConvoy with environment settings (a shell prefix) in front.
testing_support::ProcessResult RunConvoyWith(const std::string& env, const std::string& args) {
    testing_support::ProcessResult r;
    const std::string cmd = env + " " + ShellQuote(CONVOY_EXE) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}
} // namespace

// The windowed platform needs no display when SDL is told to use its off-screen video driver
// (EGL underneath) and its dummy audio device: the whole desktop loop, GL context, frame
// limiter and audio queue included, runs here and in CI.
TEST(DesktopWindowTest, WindowedRunOnSdlsOffscreenDriverDrawsTheGameAndTakesTheScreenshot) {
    testing_support::UseQuietMesa();
    {
        std::string error;
        if (!engine::gl::OffscreenContext::Create(8, 8, error))
            GTEST_SKIP() << "no EGL GL 3.3 context for SDL's off-screen driver: " << error;
    }
    TempDir dir;
    const std::string png = dir.file("window.png");
    auto r = RunConvoyWith("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                           "--max-frames 40 --screenshot " + ShellQuote(png) + " --at-frame 30 --data-dir " +
                               ShellQuote(dir.file("data")));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("screenshot: frame 30 (540x960"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("playing silent"), std::string::npos) << "the dummy device counts as a device\n"
                                                                  << r.output;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_TRUE(data);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    const unsigned char* road =
        data + (static_cast<std::size_t>(900) * static_cast<std::size_t>(w) + 270) * 3;
    EXPECT_TRUE(road[0] > 50 && road[0] < 170 && std::abs(road[0] - road[1]) < 20)
        << int(road[0]) << "," << int(road[1]) << "," << int(road[2]);
    stbi_image_free(data);
}

TEST(DesktopWindowTest, NoDisplayIsAnErrorThatPointsAtHeadless) {
    TempDir dir;
    auto r = RunConvoyWith("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy",
                           "--max-frames 5 --data-dir " + ShellQuote(dir.file("data")));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}
