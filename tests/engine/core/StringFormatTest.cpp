/*
 * Pins the text that Format produces for indexed placeholders, covering argument kinds, numeric
 * styles, alignment, brace escapes and malformed input. Each table row formats its text when the
 * table is built, and ExpectAll then compares it with a literal. The small enums and structs
 * supply arguments that print through a free ToString, a member ToString or their number. The last
 * test parses float text back to show that nothing was lost.
 */
#include "engine/core/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Format;

enum class Lane { Left = 0, Middle = 1, Right = 2 };
// The underlying type is a byte, yet the value must print as the number 3 and not as a character.
enum Rank : std::uint8_t { RankBronze = 3 };

// An enum with its own hook prints its name instead of its number.
enum class Medal { Gold, Silver };
std::string ToString(const Medal& m) {
    return m == Medal::Gold ? "Gold" : "Silver";
}

struct Point {
    int x, y;
};
// A free function in the same namespace as its type, so argument-dependent lookup can find it.
std::string ToString(const Point& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

struct Tag {
    std::string ToString() const { return "#tag"; }
};

// Owns the formatted text, while want points to a string literal that outlives the table.
struct Case {
    std::string got;
    const char* want;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(StringFormatTest, ConvertsEachArgumentKind) {
    const std::string owned = "owned";
    const char* nullText = nullptr;
    // Character types differ: 'A' prints as a letter, but a uint8_t of 65 prints as a number. A
    // null C string prints as nothing, and 0.1f gives 0.1 rather than the digits of its widened
    // double.
    ExpectAll({
        {Format("{0} {1} {2}", 42, -7, 0u), "42 -7 0"},
        {Format("{0} {1}", std::numeric_limits<std::int64_t>::min(),
                std::numeric_limits<std::uint64_t>::max()),
         "-9223372036854775808 18446744073709551615"},
        {Format("{0}/{1}", true, false), "True/False"},
        {Format("{0}{1}", 'A', std::uint8_t{65}), "A65"},
        {Format("{0} {1} {2} [{3}]", "lit", owned, std::string_view("view"), nullText), "lit owned view []"},
        {Format("{0} {1}", Lane::Right, RankBronze), "2 3"},
        {Format("{0} {1} {2}", Medal::Silver, Point{1, -2}, Tag{}), "Silver (1, -2) #tag"},
        {Format("{0} {1} {2} {3}", 0.1f, 3.0f, 0.1, 2.5), "0.1 3 0.1 2.5"},
        // Styles only apply to numbers; other kinds ignore them.
        {Format("{0:F2} {1:D3}", "abc", true), "abc True"},
        {Format("{1}-{0}-{1}", "a", "b"), "b-a-b"},
    });
}

TEST(StringFormatTest, NumericSpecs) {
    // F and N default to two decimals. D pads the digits without counting the sign, so -7 with D3
    // is -007. P multiplies by 100 first, turning 12345 into 1,234,500%. X follows the width of
    // the argument type: -1 is FFFFFFFF as an int but FF as an int8_t. A negative number that
    // rounds to zero loses its sign.
    ExpectAll({
        {Format("{0:F2}|{0:F}|{0:f1}", 3.14159), "3.14|3.14|3.1"},
        // Halves round away from zero on the value's shortest text.
        {Format("{0:F0} {1:F0} {2:F2} {3:F2}", 2.5, -2.5, 1.005f, 0.005), "3 -3 1.01 0.01"},
        {Format("{0:F1} {1:F0}", 9.96, 0.4999), "10.0 0"},
        {Format("{0:F2} {1:F2}", -0.001, 0.000123), "0.00 0.00"},
        {Format("{0:F0}", 1e20), "100000000000000000000"},
        {Format("{0:F3} {1:N1}", 5, -1234), "5.000 -1,234.0"},
        {Format("{0:D3} {1:D3} {2:D2} {3:D}", 7, -7, 123, 45), "007 -007 123 45"},
        {Format("{0:N0} {1:N2} {2:N0} {3:N}", 1234567, 1234.5, 999.5, 12.0f),
         "1,234,567 1,234.50 1,000 12.00"},
        {Format("{0:N0} {1:N0}", 123, 123456789.0), "123 123,456,789"},
        {Format("{0:P0} {1:P1} {2:P0}", 0.5f, 0.1234, 12345), "50% 12.3% 1,234,500%"},
        {Format("{0:x} {0:X} {1:X} {2:X4} {3:X}", 255, -1, 10, std::int8_t{-1}), "ff FF FFFFFFFF 000A FF"},
        {Format("{0:F2} {1:N0} {2}", std::nan(""), -INFINITY, INFINITY), "NaN -Infinity Infinity"},
    });
}

TEST(StringFormatTest, AlignmentAndEscapes) {
    // A positive width pads on the left, a negative one on the right, and longer text is never
    // cut. The numeric style is applied before padding, so 3.14159 becomes 3.1 and is then filled
    // to six characters.
    ExpectAll({
        {Format("[{0,5}][{0,-5}]", 42), "[   42][42   ]"},
        {Format("[{0,6:F1}][{1 , -4}]", 3.14159, "ab"), "[   3.1][ab  ]"},
        {Format("[{0,2}]", "longer"), "[longer]"},
        {Format("{{{0}}} {{0}} }}", 7), "{7} {0} }"},
    });
}

TEST(StringFormatTest, BadPlaceholdersAreKeptAsWritten) {
    // A rejected placeholder is copied through and scanning goes on, so later ones still work. In
    // {0:F2{0}} the first part stays as text, the inner {0} becomes 1, and the last brace is kept.
    // Styles that do not suit the type, such as D2 on a float, are rejected too.
    ExpectAll({
        {Format("{1} and {0}", "x"), "{1} and x"},
        {Format("{0}"), "{0}"},
        {Format("a {0", 1), "a {0"},
        {Format("{x} {} {-1} {0}", 5), "{x} {} {-1} 5"},
        {Format("{0:Q} {0:D2x} {1:D2} {1:X}", 3, 1.5f), "{0:Q} {0:D2x} {1:D2} {1:X}"},
        {Format("{0,abc} {0,} {0:F2", 1), "{0,abc} {0,} {0:F2"},
        {Format("{0:F2{0}}", 1), "{0:F21}"},
        {Format("{99999999999999999999} {0,100000}", 1), "{99999999999999999999} {0,100000}"},
        {Format("a}b{", 1), "a}b{"},
    });
}

TEST(StringFormatTest, InvariantFloatTextRoundTrips) {
    EXPECT_EQ(engine::ToInvariantString(0.1f), "0.1");
    EXPECT_EQ(engine::ToInvariantString(3.0f), "3");
    EXPECT_EQ(engine::ToInvariantString(-12.5f), "-12.5");
    // This is 2^24, which must appear in full and not in exponent form.
    EXPECT_EQ(engine::ToInvariantString(16777216.0f), "16777216");
    EXPECT_EQ(engine::ToInvariantString(std::numeric_limits<float>::infinity()), "Infinity");

    // Covers a repeating fraction, very small and large magnitudes, the largest float and the
    // smallest denormal.
    const float samples[] = {1.0f / 3.0f,
                             1e-7f,
                             123456.789f,
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(),
                             -0.3f};
    for (float f : samples) {
        const std::string text = engine::ToInvariantString(f);
        float back = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(res.ec, std::errc()) << text;
        // Comparing bytes demands the identical float, with no tolerance.
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << text;
    }
}

} // namespace
