// What a player sees while playing, read off real headless screenshots of a scripted stage:
// the road, a gate's number, the HUD, and the win panel after the clear.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/render/gl/OffscreenContext.h"
#include "scenario/ScenarioSupport.h"
#include "support/PngImage.h"
#include "support/QuietMesa.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using testing_support::RunConvoy;
using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

using Pixel = const unsigned char*;

using Image = testing_support::PngImage;
using testing_support::LoadPng;

// A screen region in PNG pixels, right and bottom edges excluded.
struct Box {
    int x0, y0, x1, y1;
};

int Count(const Image& image, Box box, const std::function<bool(Pixel)>& is) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (is(image.At(x, y))) ++n;
    return n;
}

// The pixels of a colour in a region, and where their bounding box is.
struct Found {
    int count = 0;
    Box bounds{0, 0, 0, 0};
};
Found Find(const Image& image, Box box, const std::function<bool(Pixel)>& is) {
    Found f;
    f.bounds = {box.x1, box.y1, box.x0, box.y0};
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (is(image.At(x, y))) {
                ++f.count;
                f.bounds = {std::min(f.bounds.x0, x), std::min(f.bounds.y0, y), std::max(f.bounds.x1, x + 1),
                            std::max(f.bounds.y1, y + 1)};
            }
    return f;
}

bool Near(Pixel p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
}
bool IsAsphalt(Pixel p) {
    const int r = p[0], g = p[1], b = p[2];
    return r > 50 && r < 170 && std::abs(r - g) < 20 && b >= g - 5 && b - r < 40;
}
bool IsWhite(Pixel p) {
    return p[0] > 225 && p[1] > 225 && p[2] > 225;
}
// The "+" gate's see-through blue over whatever lies behind it.
// Red low keeps the sky out.
bool IsGateBlue(Pixel p) {
    return p[0] < 100 && p[2] > p[0] + 100 && p[2] > p[1] + 40 && p[2] > 160;
}
// The progress bar's fill and the coin; both solid, so close to their tuned colours.
bool IsProgressGreen(Pixel p) {
    return Near(p, 96, 226, 124, 30);
}
bool IsCoinGold(Pixel p) {
    return Near(p, 255, 200, 40, 30);
}
bool IsWinButtonGreen(Pixel p) {
    return Near(p, 64, 196, 92, 30);
}
bool IsWinTitleGold(Pixel p) {
    return Near(p, 255, 212, 60, 30);
}

std::string Describe(const Found& f) {
    return std::to_string(f.count) + " pixels in [" + std::to_string(f.bounds.x0) + ", " +
           std::to_string(f.bounds.y0) + ") - [" + std::to_string(f.bounds.x1) + ", " +
           std::to_string(f.bounds.y1) + ")";
}

// One stage: the start, a wide "+5" gate across the road, the goal behind it.
constexpr const char* kGateStage =
    R"({"StageId": 1, "ObjectType": 1, "Timing": 0, "PosX": 0.5},
       {"StageId": 1, "ObjectType": 3, "Timing": 0.8, "PosX": 0.5, "Value1": 0.5, "Value2": 1, "Value3": 5},
       {"StageId": 1, "ObjectType": 2, "Timing": 1.6, "PosX": 0.5})";
// Frames of that run: the gate halfway up the screen ahead of the squad, and the win panel
// settled after the clear, with the confetti mostly fallen.
constexpr int kGateFrame = 100;
constexpr int kWinFrame = 380;

class RenderedPlayTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::UseQuietMesa();
        std::string error;
        if (!engine::gl::OffscreenContext::Create(8, 8, error))
            GTEST_SKIP() << "no off-screen GL 3.3 context, so no screenshot: " << error;
        scenario::WriteTables(dir.path() / "res", kGateStage, scenario::LevelEnd(1));
        // A tap on the title, then the finger held down the middle of the road to the end:
        // it drives the squad, and never lifts on the result's button.
        nlohmann::json events = nlohmann::json::array();
        events.push_back({{"frame", 30}, {"type", "down"}, {"x", 270}, {"y", 800}});
        events.push_back({{"frame", 32}, {"type", "up"}, {"x", 270}, {"y", 800}});
        events.push_back({{"frame", 60}, {"type", "down"}, {"x", 270}, {"y", 800}});
        std::ofstream(dir.file("finger.json")) << events.dump();
    }

    // The frame `frame` of a fresh game on the gate stage.
    Image Shot(int frame) {
        const std::string png = dir.file("frame" + std::to_string(frame) + ".png");
        auto r = RunConvoy("--headless --input " + ShellQuote(dir.file("finger.json")) + " --resources " +
                           ShellQuote(dir.file("res")) + " --data-dir " +
                           ShellQuote(dir.file("data" + std::to_string(frame))) + " --screenshot " +
                           ShellQuote(png) + " --at-frame " + std::to_string(frame) + " --max-frames " +
                           std::to_string(frame + 1));
        Image image;
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
        EXPECT_TRUE(LoadPng(png, image)) << png;
        return image;
    }

    TempDir dir;
};

} // namespace

TEST_F(RenderedPlayTest, MidRunShowsTheRoadTheGatesNumberOnItsPanelAndTheHud) {
    const Image image = Shot(kGateFrame);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // The road under the squad, bottom middle.
    EXPECT_GT(Count(image, {230, 880, 310, 950}, IsAsphalt), 80 * 70 * 8 / 10);

    // The gate ahead: a blue panel across the road with white "+5" standing inside it.
    // Searched above the squad, whose tank is a blue too.
    const Found panel = Find(image, {40, 300, 500, 630}, IsGateBlue);
    ASSERT_GT(panel.count, 3000) << Describe(panel);
    const Box inside = panel.bounds;
    const Found text = Find(image, inside, IsWhite);
    EXPECT_GT(text.count, 150) << "text " << Describe(text) << " on panel " << Describe(panel);
    // The text is drawn on the panel, not around it: its middle is the panel's.
    EXPECT_NEAR((text.bounds.x0 + text.bounds.x1) / 2, (inside.x0 + inside.x1) / 2, 40)
        << Describe(text) << " on " << Describe(panel);
    EXPECT_LT(text.count, panel.count) << "white covers the panel: " << Describe(text);

    // HUD along the top: the coin in the money pill at the right, the green fill of the
    // progress bar in the middle, and "STAGE 1" in white above the bar, clear of the
    // debug menu's corner button.
    const Found coin = Find(image, {340, 0, 540, 90}, IsCoinGold);
    EXPECT_GT(coin.count, 200) << "coin " << Describe(coin);
    const Found fill = Find(image, {40, 70, 500, 110}, IsProgressGreen);
    EXPECT_GT(fill.count, 20) << "progress fill " << Describe(fill);
    const Found stage = Find(image, {160, 15, 380, 75}, IsWhite);
    EXPECT_GT(stage.count, 150) << "stage label " << Describe(stage);
}

TEST_F(RenderedPlayTest, AfterTheClearTheWinPanelShowsItsTitleAndNextButton) {
    const Image image = Shot(kWinFrame);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // The "Next" button sits 400 reference pixels (200 here) above the bottom, centred,
    // with white words on it.
    const Found button = Find(image, {0, 600, 540, 900}, IsWinButtonGreen);
    EXPECT_GT(button.count, 15000) << "button " << Describe(button);
    EXPECT_NEAR((button.bounds.y0 + button.bounds.y1) / 2, 960 - 200, 15) << Describe(button);
    EXPECT_NEAR((button.bounds.x0 + button.bounds.x1) / 2, 270, 15) << Describe(button);
    EXPECT_GT(Count(image, button.bounds, IsWhite), 300) << "no words on " << Describe(button);
    // "CLEAR!" in gold above the middle.
    const Found title = Find(image, {0, 200, 540, 480}, IsWinTitleGold);
    EXPECT_GT(title.count, 2000) << "title " << Describe(title);
}
