/*
 * Loads a glyph atlas from the game's font and checks which code points have glyphs of their own
 * and how wide text measures. The fixture makes a fresh atlas before each test. It skips the test
 * when no font is found and fails it when loading fails, so a test body runs only with a valid
 * atlas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/desktop/FrameCapture.h"
#include "engine/render/gl/GlyphAtlas.h"

using namespace engine;

namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    std::unique_ptr<gl::GlyphAtlas> atlas;

    void SetUp() override {
        std::vector<std::string> searched;
        const std::string font = FindGameFont(searched);
        if (font.empty()) GTEST_SKIP() << "the game's font is not installed";
        std::string error;
        atlas = gl::GlyphAtlas::Load(font, error);
        ASSERT_TRUE(atlas) << error;
    }
};

} // namespace

TEST_F(GlyphAtlasTest, GreekAndCyrillicHaveGlyphsOfTheirOwnAndMeasureLikeLatin) {
    const struct {
        const char* text;
        char32_t sample;
    } cases[] = {
        {"Hello", U'H'}, {"Привет", U'П'}, {"Жёлтый щит", U'щ'}, {"Γειά σου", U'Γ'}, {"λόγος", U'λ'}};
    for (const auto& c : cases) {
        EXPECT_TRUE(atlas->Has(c.sample)) << c.text;
        const gl::Glyph* g = atlas->Find(c.sample);
        ASSERT_NE(g, nullptr) << c.text;
        EXPECT_GT(g->x1, g->x0) << c.text;
        // The bound is four characters of 0.4 times the baked size, 1.6 times in all; the shortest
        // words here have five letters.
        EXPECT_GT(atlas->LineWidth(c.text), atlas->bakedSize() * 0.4f * 4) << c.text;
    }
}

// What the font lacks shows as one replacement mark with room of its own; controls and
// zero-width marks take none.
TEST_F(GlyphAtlasTest, MissingCodePointsDrawAsTheReplacementMarkAndInvisibleOnesAsNothing) {
    const float ab = atlas->LineWidth("ab");
    const gl::Glyph* mark = atlas->Find(U'\uFFFD');
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(atlas->Has(U'\u4E2D'));
    const gl::Glyph* stand = atlas->Find(U'\u4E2D');
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->u0, mark->u0);
    EXPECT_EQ(stand->v0, mark->v0);
    EXPECT_FLOAT_EQ(atlas->LineWidth("a\u4E2Db"), ab + mark->advance);
    // The literal is split because a hex escape takes in every hex digit that follows it, and b is
    // one.
    EXPECT_FLOAT_EQ(atlas->LineWidth("a\xFF"
                                     "b"),
                    ab + mark->advance)
        << "a broken byte";
    for (const char* invisible : {"a\rb", "a\tb", "a\u200Bb", "a\uFEFFb", "a\uFE0Fb"})
        EXPECT_FLOAT_EQ(atlas->LineWidth(invisible), ab) << invisible;
}
