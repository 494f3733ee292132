/*
 * Checks PortableMath's float and double functions against the platform's C library, a table of
 * special values and one pinned hash of output bits. The accuracy tests draw numbers from Inputs,
 * run a function beside its C counterpart and keep the largest gap that UlpDistance finds. The
 * hash test uses no library as reference: it folds the result bits into one number, so it notices
 * differences the accuracy limits would let through. A new Inputs starts from the same state each
 * time, so the draws repeat from run to run.
 */
#include "engine/core/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using engine::PortableMath;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

std::uint32_t FloatBits(float x) {
    std::uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}
std::uint64_t DoubleBits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// Distance in representable values; NaN against NaN is 0, NaN against a number is huge.
std::int64_t UlpDistance(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    // Floats store a sign and a magnitude, so negating the magnitude of negative values gives
    // integers in numeric order. Neighbours then differ by 1: 1.0f is 0x3F800000 and the next
    // float 0x3F800001. Both zeros map to 0, so a wrong sign on zero goes unseen here.
    auto ordered = [](float x) {
        const auto u = static_cast<std::int64_t>(FloatBits(x));
        return (u & 0x80000000) ? -(u & 0x7FFFFFFF) : u;
    };
    return std::llabs(ordered(a) - ordered(b));
}
std::int64_t UlpDistance(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    auto ordered = [](double x) {
        const auto u = DoubleBits(x);
        const auto magnitude = static_cast<std::int64_t>(u & 0x7FFFFFFFFFFFFFFFull);
        return (u >> 63) ? -magnitude : magnitude;
    };
    return std::llabs(ordered(a) - ordered(b));
}

// A fixed integer generator: the inputs are the same on every platform, unlike <random>'s distributions.
struct Inputs {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint32_t Next() {
        // Unsigned overflow wraps modulo 2^64, which the generator relies on. The upper half is
        // returned because the low bits of such a sequence repeat after short periods.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state >> 32);
    }
    // The shift leaves 24 bits, which a float holds exactly, and the last factor scales them to
    // [0, 1). For Next() = 0x80000000 the fraction is 0.5, so Uniform(-20, 20) gives 0.
    float Uniform(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) * 0x1p-24f; }
    // Any finite float with a biased exponent in [lowExp, highExp], either sign.
    float Spread(int lowExp, int highExp) {
        // A biased exponent of 127 means 2^0, so 100 means 2^-27. highExp must not pass 254, since
        // 255 encodes infinity and NaN; a lowExp of 0 lets in zero and denormals.
        const std::uint32_t exponent = static_cast<std::uint32_t>(lowExp) + Next() % (highExp - lowExp + 1);
        std::uint32_t u = (Next() & 0x807FFFFFu) | (exponent << 23);
        float x;
        std::memcpy(&x, &u, sizeof x);
        return x;
    }
};

struct UnaryCase {
    const char* name;
    // The pointer type picks the overload: the same name PortableMath::Sin fills this float member
    // and the double one in the next test's Case.
    float (*ours)(float);
    double (*theirs)(double); // the C library in double, rounded once: its float versions are looser
    std::function<float(Inputs&)> input;
};

} // namespace

TEST(PortableMathTest, FloatFunctionsStayWithinOneUlpOfTheCLibrarysDouble) {
    // Exp's range stays within what a float can hold: e^-103 is about 1.9e-45, already denormal,
    // and e^88.7 about 3.3e38, just under the maximum. The logarithms take fabs because a negative
    // input gives NaN on both sides, which counts as distance 0 and tests nothing.
    const UnaryCase cases[] = {
        {"sin", PortableMath::Sin, ::sin, [](Inputs& in) { return in.Uniform(-20.0f, 20.0f); }},
        {"sin wide", PortableMath::Sin, ::sin, [](Inputs& in) { return in.Spread(100, 254); }},
        {"cos", PortableMath::Cos, ::cos, [](Inputs& in) { return in.Uniform(-20.0f, 20.0f); }},
        {"cos wide", PortableMath::Cos, ::cos, [](Inputs& in) { return in.Spread(100, 254); }},
        {"tan", PortableMath::Tan, ::tan, [](Inputs& in) { return in.Spread(60, 160); }},
        {"atan", PortableMath::Atan, ::atan, [](Inputs& in) { return in.Spread(60, 190); }},
        {"asin", PortableMath::Asin, ::asin, [](Inputs& in) { return in.Uniform(-1.0f, 1.0f); }},
        {"acos", PortableMath::Acos, ::acos, [](Inputs& in) { return in.Uniform(-1.0f, 1.0f); }},
        {"exp", PortableMath::Exp, ::exp, [](Inputs& in) { return in.Uniform(-103.0f, 88.7f); }},
        {"exp2", PortableMath::Exp2, ::exp2, [](Inputs& in) { return in.Uniform(-149.0f, 127.9f); }},
        {"log", PortableMath::Log, ::log, [](Inputs& in) { return std::fabs(in.Spread(1, 254)); }},
        {"log2", PortableMath::Log2, ::log2, [](Inputs& in) { return std::fabs(in.Spread(1, 254)); }},
        {"log10", PortableMath::Log10, ::log10, [](Inputs& in) { return std::fabs(in.Spread(1, 254)); }},
        {"cbrt", PortableMath::Cbrt, ::cbrt, [](Inputs& in) { return in.Spread(1, 254); }},
    };
    for (const auto& c : cases) {
        // A fresh generator per row keeps a row's inputs unchanged when other rows are added,
        // removed or reordered.
        Inputs in;
        std::int64_t worst = 0;
        float worstAt = 0;
        for (int i = 0; i < 100000; ++i) {
            const float x = c.input(in);
            const std::int64_t d = UlpDistance(c.ours(x), static_cast<float>(c.theirs(x)));
            if (d > worst) worst = d, worstAt = x;
        }
        EXPECT_LE(worst, 1) << c.name << " at " << worstAt;
    }

    Inputs in;
    std::int64_t atan2Worst = 0, powWorst = 0, hypotWorst = 0;
    for (int i = 0; i < 100000; ++i) {
        // These exponents cover magnitudes from 2^-37 to just under 2^34, so the two arguments can
        // differ widely in size while the hypotenuse stays well inside float range.
        const float y = in.Spread(90, 160), x = in.Spread(90, 160);
        atan2Worst =
            std::max(atan2Worst, UlpDistance(PortableMath::Atan2(y, x), static_cast<float>(::atan2(y, x))));
        hypotWorst =
            std::max(hypotWorst, UlpDistance(PortableMath::Hypot(y, x), static_cast<float>(::hypot(y, x))));
        const float base = in.Uniform(0.0f, 50.0f), power = in.Uniform(-20.0f, 20.0f);
        powWorst = std::max(
            powWorst, UlpDistance(PortableMath::Pow(base, power), static_cast<float>(::pow(base, power))));
    }
    EXPECT_LE(atan2Worst, 1);
    EXPECT_LE(powWorst, 1);
    EXPECT_LE(hypotWorst, 1);
}

TEST(PortableMathTest, DoubleFunctionsStayWithinTwoUlpsOfTheCLibrary) {
    struct Case {
        const char* name;
        double (*ours)(double);
        double (*theirs)(double);
        double lo, hi;
    };
    const Case cases[] = {
        {"sin", PortableMath::Sin, ::sin, -1e3, 1e3},      {"cos", PortableMath::Cos, ::cos, -1e3, 1e3},
        {"sin far", PortableMath::Sin, ::sin, 1e8, 1e300}, {"tan", PortableMath::Tan, ::tan, -10, 10},
        {"atan", PortableMath::Atan, ::atan, -40, 40},     {"asin", PortableMath::Asin, ::asin, -1, 1},
        {"acos", PortableMath::Acos, ::acos, -1, 1},       {"exp", PortableMath::Exp, ::exp, -740, 709},
        {"log", PortableMath::Log, ::log, 1e-300, 1e300},
    };
    for (const auto& c : cases) {
        Inputs in;
        std::int64_t worst = 0;
        for (int i = 0; i < 50000; ++i) {
            // This scales 32 bits exactly to [0, 1). At t = 0.5 the "sin" row, whose hi / lo is
            // -1, gives 0, while "sin far", whose ratio is 1e292, gives about 1e154.
            const double t = static_cast<double>(in.Next()) * 0x1p-32;
            // Wide ranges are walked in the exponent, narrow ones evenly.
            const double x = c.hi / c.lo > 1e6 ? c.lo * std::pow(c.hi / c.lo, t) : c.lo + (c.hi - c.lo) * t;
            worst = std::max(worst, UlpDistance(c.ours(x), c.theirs(x)));
        }
        EXPECT_LE(worst, 2) << c.name;
    }
}

TEST(PortableMathTest, SpecialValuesFollowTheCConventions) {
    struct Case {
        std::string name;
        float got, expected;
    };
    // The nearest floats are slightly off the true values: halfPi is about 4.4e-8 too large, so
    // cos(pi/2) is expected to be a tiny negative number and not 0.
    const float halfPi = 1.57079637f, pi = 3.14159274f;
    // Some expected values worked out: atan2(inf,-inf) is 3*pi/4, about 2.35619; exp(-100) is
    // about 3.72e-44, or 26.55 times the smallest denormal, and rounds to 27 of them; log(1e-45)
    // is ln(2^-149), about -103.28; hypot(3e38, 3e38) would be about 4.2e38, above the float
    // maximum, so it is infinity.
    const Case cases[] = {
        {"sin(-0)", PortableMath::Sin(-0.0f), -0.0f},
        {"sin(pi/2)", PortableMath::Sin(halfPi), 1.0f},
        {"sin(pi)", PortableMath::Sin(pi), -0x1.777a5cp-24f}, // -8.74e-8: pi as a float is not pi
        {"cos(0)", PortableMath::Cos(0.0f), 1.0f},
        {"cos(pi/2)", PortableMath::Cos(halfPi), -0x1.777a5cp-25f},
        {"cos(-pi)", PortableMath::Cos(-pi), -1.0f},
        {"sin(1e22)", PortableMath::Sin(1e22f), -0x1.77d988p-1f},
        {"cos(max)", PortableMath::Cos(3.40282347e38f), 0x1.b4bf2cp-1f},
        {"sin(inf)", PortableMath::Sin(kInf), kNan},
        {"cos(nan)", PortableMath::Cos(kNan), kNan},
        {"tan(-0)", PortableMath::Tan(-0.0f), -0.0f},
        {"atan(inf)", PortableMath::Atan(kInf), halfPi},
        {"atan(-inf)", PortableMath::Atan(-kInf), -halfPi},
        {"atan2(0,-0)", PortableMath::Atan2(0.0f, -0.0f), pi},
        {"atan2(-0,-0)", PortableMath::Atan2(-0.0f, -0.0f), -pi},
        {"atan2(-0,1)", PortableMath::Atan2(-0.0f, 1.0f), -0.0f},
        {"atan2(1,0)", PortableMath::Atan2(1.0f, 0.0f), halfPi},
        {"atan2(inf,-inf)", PortableMath::Atan2(kInf, -kInf), 0x1.2d97c8p+1f},
        {"atan2(-1,-inf)", PortableMath::Atan2(-1.0f, -kInf), -pi},
        {"atan2(nan,1)", PortableMath::Atan2(kNan, 1.0f), kNan},
        {"asin(1)", PortableMath::Asin(1.0f), halfPi},
        {"asin(-0)", PortableMath::Asin(-0.0f), -0.0f},
        {"asin(1.5)", PortableMath::Asin(1.5f), kNan},
        {"acos(-1)", PortableMath::Acos(-1.0f), pi},
        {"acos(1)", PortableMath::Acos(1.0f), 0.0f},
        {"exp(0)", PortableMath::Exp(0.0f), 1.0f},
        {"exp(-inf)", PortableMath::Exp(-kInf), 0.0f},
        {"exp(100)", PortableMath::Exp(100.0f), kInf},
        {"exp(-100)", PortableMath::Exp(-100.0f),
         27 * std::numeric_limits<float>::denorm_min()}, // a denormal
        {"exp2(10)", PortableMath::Exp2(10.0f), 1024.0f},
        {"exp2(-149)", PortableMath::Exp2(-149.0f), 1.4e-45f},
        {"log(1)", PortableMath::Log(1.0f), 0.0f},
        {"log(0)", PortableMath::Log(0.0f), -kInf},
        {"log(-1)", PortableMath::Log(-1.0f), kNan},
        {"log(inf)", PortableMath::Log(kInf), kInf},
        {"log(denormal)", PortableMath::Log(1e-45f), -0x1.9d1da0p+6f},
        {"log2(8)", PortableMath::Log2(8.0f), 3.0f},
        {"log10(1000)", PortableMath::Log10(1000.0f), 3.0f},
        {"pow(nan,0)", PortableMath::Pow(kNan, 0.0f), 1.0f},
        {"pow(1,nan)", PortableMath::Pow(1.0f, kNan), 1.0f},
        {"pow(2,10)", PortableMath::Pow(2.0f, 10.0f), 1024.0f},
        {"pow(-2,3)", PortableMath::Pow(-2.0f, 3.0f), -8.0f},
        {"pow(-2,0.5)", PortableMath::Pow(-2.0f, 0.5f), kNan},
        {"pow(-0,-3)", PortableMath::Pow(-0.0f, -3.0f), -kInf},
        {"pow(-0,2)", PortableMath::Pow(-0.0f, 2.0f), 0.0f},
        {"pow(-1,inf)", PortableMath::Pow(-1.0f, kInf), 1.0f},
        {"pow(0.5,-inf)", PortableMath::Pow(0.5f, -kInf), kInf},
        {"pow(-inf,-3)", PortableMath::Pow(-kInf, -3.0f), -0.0f},
        {"pow(2,200)", PortableMath::Pow(2.0f, 200.0f), kInf},
        {"cbrt(-27)", PortableMath::Cbrt(-27.0f), -3.0f},
        {"cbrt(-0)", PortableMath::Cbrt(-0.0f), -0.0f},
        {"hypot(3,4)", PortableMath::Hypot(3.0f, 4.0f), 5.0f},
        {"hypot(nan,inf)", PortableMath::Hypot(kNan, kInf), kInf},
        {"hypot(max,max)", PortableMath::Hypot(3e38f, 3e38f), kInf},
    };
    for (const auto& c : cases) {
        // NaN has many encodings, so only being NaN is checked. Other rows compare bits, because
        // == would accept 0.0 (0x00000000) for -0.0 (0x80000000).
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(c.got)) << c.name << " gave " << c.got;
        else
            EXPECT_EQ(FloatBits(c.got), FloatBits(c.expected)) << c.name << " gave " << c.got;
    }
}

// The same inputs must give the same bits on every build (desktop, browser): a replay depends on it. The web
// build runs this test too, so a changed hash there means the platforms no longer agree.
TEST(PortableMathTest, OutputBitsMatchThePinnedHash) {
    std::uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    // Bytes are taken by shifting, lowest first, so the machine's byte order has no effect. The
    // hash depends on the order of the values, and a float's four zero upper bytes count too.
    auto mix = [&hash](std::uint64_t bits) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFF;
            hash *= 0x100000001b3ull;
        }
    };
    Inputs in;
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds stay within ten of zero, while even ones span the finite exponents, denormals
        // included. The draws stand in separate statements, which fixes their order; swapping them
        // would change the hash.
        const float a = i % 2 ? in.Uniform(-10.0f, 10.0f) : in.Spread(0, 254);
        const float b = in.Uniform(-1.0f, 1.0f);
        const float c = in.Uniform(0.0f, 30.0f);
        // A braced list is evaluated and walked left to right, so the mixing order is fixed. b *
        // 90 can pass 88.7 and b * 130 can pass 128, so overflow to infinity is hashed too.
        for (float r : {PortableMath::Sin(a), PortableMath::Cos(a), PortableMath::Tan(a),
                        PortableMath::Atan(a), PortableMath::Atan2(a, b), PortableMath::Asin(b),
                        PortableMath::Acos(b), PortableMath::Exp(b * 90.0f), PortableMath::Exp2(b * 130.0f),
                        PortableMath::Log(c), PortableMath::Log2(c), PortableMath::Log10(c),
                        PortableMath::Pow(c, b * 20.0f), PortableMath::Cbrt(a), PortableMath::Hypot(a, b)})
            mix(std::isnan(r) ? 0x7FC00000u : FloatBits(r)); // a NaN's payload is the platform's own
        // The factor sets bits below a float's 24-bit precision, so for a nonzero a the double
        // versions get a value that no float can hold.
        const double d = static_cast<double>(a) * (1.0 + 0x1p-40);
        for (double r :
             {PortableMath::Sin(d), PortableMath::Cos(d), PortableMath::Tan(d), PortableMath::Atan(d),
              PortableMath::Atan2(d, static_cast<double>(b)), PortableMath::Asin(static_cast<double>(b)),
              PortableMath::Acos(static_cast<double>(b)), PortableMath::Exp(static_cast<double>(b) * 700),
              PortableMath::Log(static_cast<double>(c))})
            mix(std::isnan(r) ? 0x7FF8000000000000ull : DoubleBits(r));
    }
    // A deliberate change to the functions, the ranges or the draw order gives another hash; the
    // message prints it in hex for comparison between builds.
    EXPECT_EQ(hash, 0x9d44d10e7b6158f9ull) << std::hex << "0x" << hash;
}
