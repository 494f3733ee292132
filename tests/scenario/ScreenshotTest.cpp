/*
 * Has the launcher draw frames off-screen, loads the resulting PNG and samples single pixels with
 * broad colour tests, so small shading differences do not matter. Tests that need drawing first
 * try to create a small GL context and skip where that fails. The others check how the launcher
 * refuses bad screenshot options, with status 2, and how it reports a picture it could not write,
 * with status 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "engine/render/gl/OffscreenContext.h"
#include "support/PngImage.h"
#include "support/QuietMesa.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using testing_support::RunConvoy;
using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

using Image = testing_support::PngImage;
using testing_support::LoadPng;

// to_string prints the channels as numbers; streaming an unsigned char directly would print a
// character.
std::string Describe(const unsigned char* p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

// Accepts a mid grey that may lean towards blue: (100, 105, 115) passes, while a green such as
// (90, 150, 70) fails because red and green differ by 60.
bool IsAsphalt(const unsigned char* p) {
    const int r = p[0], g = p[1], b = p[2];
    return r > 50 && r < 170 && std::abs(r - g) < 20 && b >= g - 5 && b - r < 40;
}
// Compares blue with red only, so (120, 180, 235) passes and white fails for lack of a gap between
// the two.
bool IsSkyBlue(const unsigned char* p) {
    return p[2] > p[0] + 40 && p[2] > 150;
}
// Green must lead both other channels by more than 40, which no grey can do.
bool IsGrass(const unsigned char* p) {
    return p[1] > p[0] + 40 && p[1] > p[2] + 40;
}

} // namespace

// The real game, headless, drawn off-screen: the title frame over the first stage.
TEST(ScreenshotTest, HeadlessScreenshotShowsTheRoadTheVergesAndTheSky) {
    testing_support::UseQuietMesa();
    {
        std::string error;
        // The context is only a probe and is not kept. GTEST_SKIP returns from the test, so the
        // launcher is not started without GL.
        if (!engine::gl::OffscreenContext::Create(8, 8, error))
            GTEST_SKIP() << "no off-screen GL 3.3 context, so no screenshot: " << error;
    }
    TempDir dir;
    const std::string png = dir.file("frame.png");
    auto r = RunConvoy("--headless --max-frames 95 --screenshot " + ShellQuote(png) +
                       " --at-frame 90 --data-dir " + ShellQuote(dir.file("data")));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("screenshot: frame 90"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

    Image image;
    ASSERT_TRUE(LoadPng(png, image));
    // The sample points below are fixed pixels of a 540x960 picture, with y counted down from the
    // top, so a wrong size has to stop the test here.
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // The road fills the bottom middle of a portrait screen, in front of the squad.
    const unsigned char* road = image.At(270, 900);
    EXPECT_TRUE(IsAsphalt(road)) << "road " << Describe(road);
    // Grass verges either side further up the road, and sky above the far end.
    const unsigned char* verge = image.At(530, 520);
    EXPECT_TRUE(IsGrass(verge)) << "verge " << Describe(verge);
    const unsigned char* sky = image.At(440, 4);
    EXPECT_TRUE(IsSkyBlue(sky)) << "sky " << Describe(sky);
}

// Players never see the debug menu: its button in the top-left corner is drawn only with
// --debug (or in a build configured with CONVOY_DEBUG_MENU, where this test has nothing to show).
TEST(ScreenshotTest, TheDebugMenuButtonIsDrawnOnlyWithDebug) {
#ifdef CONVOY_DEBUG_MENU
    // This returns at once; the rest of the test is still compiled but does not run.
    GTEST_SKIP() << "a developer build has the debug menu on by default";
#endif
    testing_support::UseQuietMesa();
    {
        std::string error;
        if (!engine::gl::OffscreenContext::Create(8, 8, error))
            GTEST_SKIP() << "no off-screen GL 3.3 context, so no screenshot: " << error;
    }
    TempDir dir;
    // The button's dark blue face, where sky and grass are otherwise.
    const auto isButton = [](const unsigned char* p) { return p[2] > p[0] + 25 && p[2] < 150 && p[1] < 110; };
    // Both runs capture the same frame and differ only in the flag, so a change at the sampled
    // points comes from --debug.
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "--debug" : "without --debug");
        const std::string png = dir.file(debug ? "debug.png" : "plain.png");
        auto r = RunConvoy(std::string("--headless --max-frames 95 --at-frame 90 --screenshot ") +
                           ShellQuote(png) + " --data-dir " + ShellQuote(dir.file("data")) +
                           (debug ? " --debug" : ""));
        ASSERT_EQ(r.status, 0) << r.output;
        Image image;
        ASSERT_TRUE(LoadPng(png, image));
        // Three separate points have to agree, so one dark blue pixel of scenery cannot pass for
        // the button.
        for (const auto& [x, y] : {std::pair{16, 54}, std::pair{146, 16}, std::pair{80, 56}}) {
            const unsigned char* p = image.At(x, y);
            // Checks both directions: each point must have the button's colour with --debug and
            // must not have it without.
            EXPECT_EQ(isButton(p), debug) << x << "," << y << " " << Describe(p);
        }
    }
}

// Only the status is checked, not the message. No picture is drawn, so this needs no GL probe.
TEST(ScreenshotTest, ScreenshotOptionsAreChecked) {
    const char* cases[] = {"--screenshot", "--at-frame 0", "--at-frame x", "--headless --at-frame"};
    for (const char* args : cases) {
        auto r = RunConvoy(args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
    }
}

TEST(ScreenshotTest, AScreenshotNotWrittenFailsTheRunAndSaysWhy) {
    testing_support::UseQuietMesa();
    std::string error;
    if (!engine::gl::OffscreenContext::Create(8, 8, error))
        GTEST_SKIP() << "no off-screen GL 3.3 context: " << error;
    TempDir dir;
    // The first run stops after 3 frames and never reaches frame 10. The second reaches frame 2,
    // but the target's parent directory does not exist.
    const struct {
        std::string file;
        const char* frames;
        const char* why;
    } cases[] = {{dir.file("early.png"), "--max-frames 3 --at-frame 10", "before frame 10"},
                 {dir.file("no/such/dir/x.png"), "--max-frames 3 --at-frame 2", "cannot write"}};
    for (const auto& c : cases) {
        auto r = RunConvoy("--headless " + std::string(c.frames) + " --screenshot " + ShellQuote(c.file) +
                           " --data-dir " + ShellQuote(dir.file("data")));
        // Status 1 rather than 2: the options themselves are well formed, and the failure only
        // shows once the game is running.
        EXPECT_EQ(r.status, 1) << c.why << "\n" << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
}
