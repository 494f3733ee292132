#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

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

// SDL's disk audio driver writes what reaches the device to a file (32-bit float stereo, in
// real time): the game's sounds must arrive there, unclipped, and nothing at all when muted.
TEST(DesktopWindowTest, SoundsReachTheAudioDeviceAndMuteSilencesThem) {
    testing_support::UseQuietMesa();
    {
        std::string error;
        if (!engine::gl::OffscreenContext::Create(8, 8, error))
            GTEST_SKIP() << "no EGL GL 3.3 context for SDL's off-screen driver: " << error;
    }
    struct Case {
        const char* flags;
        bool audible;
    } cases[] = {{"", true}, {"--mute", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        TempDir dir;
        const std::string raw = dir.file("device.raw");
        // The squad fires from about frame 230, once the built-in player has tapped the title.
        auto r = RunConvoyWith("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
                                   ShellQuote(raw),
                               std::string("--autoplay --max-frames 320 ") + c.flags + " --data-dir " +
                                   ShellQuote(dir.file("data")));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("playing silent"), std::string::npos) << r.output;
        std::ifstream in(raw, std::ios::binary);
        ASSERT_TRUE(in) << "the disk audio driver wrote nothing\n" << r.output;
        std::vector<float> samples;
        float v = 0;
        while (in.read(reinterpret_cast<char*>(&v), sizeof v))
            samples.push_back(v);
        ASSERT_GT(samples.size(), 48000u * 2 * 3) << "less than three seconds reached the device";
        float peak = 0;
        std::size_t heard = 0;
        for (float x : samples) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::fabs(x));
            heard += std::fabs(x) > 1e-4f;
        }
        if (c.audible) {
            EXPECT_GT(heard, 1000u);
            EXPECT_LE(peak, 1.0f);
        } else {
            EXPECT_EQ(heard, 0u) << "peak " << peak;
        }
    }
}

TEST(DesktopWindowTest, NoDisplayIsAnErrorThatPointsAtHeadless) {
    TempDir dir;
    auto r = RunConvoyWith("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy",
                           "--max-frames 5 --data-dir " + ShellQuote(dir.file("data")));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}
