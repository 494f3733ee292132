/*
 * Checks that a deferred texture runs its generator only when pixels are first needed, and then
 * matches one generated at once. Counters captured by reference in the generators show when and
 * how often they run.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace {

using engine::Color32;
using engine::Texture;

// Each pixel of a 9 by 5 picture gets its own colour, so swapped or shifted coordinates would
// show.
Color32 Pattern(int x, int y) {
    return Color32(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11), 3, 255);
}

} // namespace

TEST(TextureTest, ADeferredTextureMakesTheSamePixelsOnlyWhenTheyAreFirstNeeded) {
    int calls = 0;
    auto deferred = Texture::Deferred(
        9, 5,
        [&calls](int x, int y) {
            ++calls;
            return Pattern(x, y);
        },
        "late");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(deferred->width(), 9);
    EXPECT_EQ(deferred->height(), 5);
    EXPECT_FALSE(deferred->materialized());

    const auto eager = Texture::Generate(9, 5, Pattern);
    EXPECT_EQ(deferred->pixels(), eager->pixels());
    EXPECT_EQ(calls, 45);
    EXPECT_EQ(deferred->GetPixel(3, 2), Pattern(3, 2));
    EXPECT_EQ(calls, 45); // once only

    // A write before any read keeps the rest of the picture.
    auto written = Texture::Deferred(4, 4, Pattern);
    // The other pixels still have to come from the generator: (2, 3) reads back as (14, 33, 3,
    // 255).
    written->SetPixel(1, 1, Color32(9, 9, 9, 9));
    EXPECT_EQ(written->GetPixel(1, 1), Color32(9, 9, 9, 9));
    EXPECT_EQ(written->GetPixel(2, 3), Pattern(2, 3));
    // Replacing every pixel drops the generator unread.
    int never = 0;
    auto replaced = Texture::Deferred(2, 1, [&never](int, int) { return ++never, Color32{}; });
    replaced->Fill(Color32(1, 2, 3, 4));
    EXPECT_EQ(replaced->GetPixel(1, 0), Color32(1, 2, 3, 4));
    EXPECT_EQ(never, 0);
}
