/*
 * Checks the conversion between HTML color text and Color in both directions. Parsing accepts a
 * '#' with 3, 4, 6 or 8 hex digits or a known name in either case, and anything else fails and
 * clears the output. Writing gives uppercase hex without the '#', so the round trip adds it back
 * before comparing.
 */
#include "engine/io/HtmlColor.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::ColorUtility;

void ExpectExact(const Color& got, const Color& want, const std::string& label) {
    EXPECT_TRUE(got.Exact(want)) << label << ": got (" << got.r << ", " << got.g << ", " << got.b << ", "
                                 << got.a << ")";
}

TEST(HtmlColorTest, ParsesHexAndNames) {
    struct Case {
        const char* text;
        Color want;
    };
    // In the short form each digit is doubled, so the 8 in "#0F08" becomes 0x88, or 136 / 255 as
    // alpha. Without alpha digits the color is opaque.
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#f00", {1, 0, 0, 1}},
        {"#0F08", {0, 1, 0, 0x88 / 255.0f}},
        {"#aBcDeF", {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1}},
        {"#12345678", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}},
        {"red", {1, 0, 0, 1}},
        {"RED", {1, 0, 0, 1}},
        {"Navy", {0, 0, 128 / 255.0f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 165 / 255.0f, 0, 1}},
        {"darkblue", {0, 0, 139 / 255.0f, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Color got;
        EXPECT_TRUE(ColorUtility::TryParseHtmlString(c.text, got)) << c.text;
        ExpectExact(got, c.want, c.text);
    }
}

TEST(HtmlColorTest, RejectsMalformedTextAndClearsTheOutput) {
    const char* bad[] = {"",       "#",          "FF0000",     "#F",      "#FF",
                         "#FFFFF", "#FFFFFFF",   "#FFFFFFFFF", "#GG0000", "#12345z",
                         "#red",   "chartreuse", " red",       "red ",    "#FF 000"};
    for (const char* text : bad) {
        // Starts out white so that an output left untouched by the failed parse would be noticed.
        Color got = Color::white;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, got)) << '"' << text << '"';
        ExpectExact(got, Color(0, 0, 0, 0), text);
    }
}

TEST(HtmlColorTest, WritesUppercaseHex) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0, 0, 1)), "FF0000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0, 0, 1)), "FF0000FF");
    // Channels are rounded to the nearest byte: 0.5 * 255 = 127.5 gives 80 in hex, and 0.2 * 255 =
    // 51 gives 33.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0.5f, 0.2f, 0, 0)), "80330000");
    // Out-of-range channels (HDR, negative, NaN) clamp instead of wrapping.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2.0f, -1.0f, std::nanf(""), 1.5f)), "FF0000FF");

    // Every byte survives parse -> write; truncating instead of rounding would lose some.
    for (int byte = 0; byte < 256; ++byte) {
        char text[16];
        // Neighboring channels get different values, byte and 255 - byte, so that swapping two of
        // them would show.
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte, 255 - byte, byte, 255 - byte);
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(text, parsed)) << text;
        EXPECT_EQ("#" + ColorUtility::ToHtmlStringRGBA(parsed), text);
    }
}

} // namespace
