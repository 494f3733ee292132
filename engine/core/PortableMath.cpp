/*
 * Computes the elementary functions from basic arithmetic, floor, square root and bit operations,
 * without calling the C library's own sine, exponential or logarithm. Sin, Cos and Tan bring the
 * angle near zero with Reduce, then evaluate a series kernel chosen by quadrant. Asin and Acos
 * rest on Atan2, and Pow, Cbrt and the other exponentials and logarithms rest on Exp and Log.
 * Float versions work in double and round at the end. There is no mutable state; the tables and
 * constants are shared, and special values are sorted out before the main formulas run.
 */
#include "engine/core/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Everything below relies on each + - * / being rounded on its own: the build turns off contraction
// (-ffp-contract=off), otherwise the exact-error tricks (TwoSum, TwoProduct) silently stop being exact.

namespace engine {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// pi/2 as a double-double, and in three pieces whose first two have 33 bits: n * piece is exact for n < 2^20.
constexpr double kPio2Hi = 0x1.921fb54442d18p+0;
// The part of pi/2 that does not fit in kPio2Hi; the sum of the two carries about twice the
// precision of one double.
constexpr double kPio2Lo = 0x1.1a62633145c07p-54;
// Reduce subtracts these from the largest to the smallest, so the big cancellation happens in the
// exact steps and only the small last one is rounded.
constexpr double kPio2Part1 = 0x1.921fb54400000p+0;
constexpr double kPio2Part2 = 0x1.0b4611a600000p-34;
constexpr double kPio2Part3 = 0x1.3198a2e037073p-69;
constexpr double kPiHi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;
constexpr double kInvPio2 = 0x1.45f306dc9c883p-1;

// ln 2 with a 32-bit head, so e * kLn2Hi is exact for every binary exponent.
constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kInvLn10 = 0x1.bcb7b1526e50ep-2;

// The fraction of 2/pi, 32 bits a word: enough for the exact reduction of every finite double.
constexpr std::uint32_t kTwoOverPi[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
    0xA9E39161, 0x5EE61B08, 0x6599855F, 0x14A06840};
constexpr int kTwoOverPiWords = sizeof(kTwoOverPi) / sizeof(kTwoOverPi[0]);

// atan(k/8) for k = 0..8 as double-doubles.
constexpr double kAtanHi[] = {0.0,
                              0x1.fd5ba9aac2f6ep-4,
                              0x1.f5b75f92c80ddp-3,
                              0x1.6f61941e4def1p-2,
                              0x1.dac670561bb4fp-2,
                              0x1.1e00babdefeb4p-1,
                              0x1.4978fa3269ee1p-1,
                              0x1.700a7c5784634p-1,
                              0x1.921fb54442d18p-1};
constexpr double kAtanLo[] = {0.0,
                              -0x1.cd37686760c17p-59,
                              0x1.8ab6e3cf7afbdp-57,
                              -0x1.c63aae6f6e918p-56,
                              0x1.a2b7f222f65e2p-56,
                              -0x1.928df287a668fp-58,
                              0x1.2419a87f2a458p-56,
                              -0x1.8c34d25aadef6p-56,
                              0x1.1a62633145c07p-55};

// Copying the bytes is the defined way to view a double as an integer; a pointer cast would break
// the aliasing rules.
std::uint64_t Bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}
double FromBits(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}
bool IsNan(double x) {
    // NaN is the only value that differs from itself. This needs a build that keeps IEEE
    // comparisons.
    return x != x;
}

// 2^n for n in the normal range.
double Pow2(int n) {
    // Writes the biased exponent with an empty fraction: n = 3 stores 1026, which is 8. n must lie
    // in -1022 to 1023, so Exp splits larger shifts.
    return FromBits(static_cast<std::uint64_t>(n + 1023) << 52);
}

// Round half up to an integer value; only used where |v| < 2^52.
double Nearest(double v) {
    return std::floor(v + 0.5);
}

// An unevaluated sum: hi is the main value and lo the small part that rounding would have lost.
struct DoubleDouble {
    double hi, lo;
};

// Returns the rounded sum and its exact error, whichever input is larger. For 1 and 2^-60, hi is 1
// and lo is 2^-60. The order of operations is the algorithm; simplifying it algebraically would
// give lo = 0.
DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's product with Veltkamp's split: exact without a fused multiply-add.
DoubleDouble TwoProduct(double a, double b) {
    constexpr double kSplit = 134217729.0; // 2^27 + 1
    const double ca = kSplit * a, cb = kSplit * b;
    // Splits each factor into halves short enough for their products to be exact. Very large
    // inputs would overflow in kSplit * a; ReduceLarge passes only a fraction up to about one half
    // and pi/2.
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// 32 bits of 2/pi starting at fraction bit j (bit 1 is the first after the point); bits before it are 0.
std::uint32_t TwoOverPiBits(int j) {
    const int start = j - 1;
    // Division rounding downwards, which plain integer division does not do for negatives: j = 0
    // gives start -1, word -1 and shift 31, so one zero bit precedes the table.
    const int word = start >= 0 ? start / 32 : -((-start + 31) / 32);
    const int shift = start - word * 32;
    auto at = [](int w) -> std::uint32_t { return w >= 0 && w < kTwoOverPiWords ? kTwoOverPi[w] : 0u; };
    // Needed because the general case would shift a 32-bit value by 32, which is undefined.
    if (shift == 0) return at(word);
    return (at(word) << shift) | (at(word + 1) >> (32 - shift));
}

// |x| = m * 2^s reduced exactly: returns the quadrant and r = |x| - n * pi/2 as a double-double.
int ReduceLarge(double ax, DoubleDouble& r) {
    const std::uint64_t u = Bits(ax);
    const int exponent = static_cast<int>(u >> 52);
    // Puts back the implicit leading bit, giving a 53-bit integer. This is right for normal
    // numbers only, which holds since Reduce is used above pi/4.
    const std::uint64_t m = (u & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int s = exponent - 1075;
    // Bits of 2/pi before j0 = s - 1 only add multiples of 4 to m * 2^s * 2/pi; 192 bits after it leave an
    // error far below the closest any double comes to a multiple of pi/2.
    constexpr int kWords = 6;
    std::uint32_t chunk[kWords];
    for (int k = 0; k < kWords; ++k)
        chunk[k] = TwoOverPiBits(s - 1 + 32 * k);
    std::uint32_t p[kWords]; // m * chunk mod 2^192, most significant first; its value is p * 2^-190
    unsigned __int128 carry = 0;
    for (int k = kWords - 1; k >= 0; --k) {
        // A 53-bit by 32-bit product does not fit in 64 bits, hence the 128-bit type. The carry
        // left after the last word is dropped: it is worth multiples of 2^192 * 2^-190 = 4
        // quadrants, whole turns.
        const unsigned __int128 acc = static_cast<unsigned __int128>(m) * chunk[k] + carry;
        p[k] = static_cast<std::uint32_t>(acc);
        carry = acc >> 32;
    }
    // With p scaled by 2^-190, the top two bits are the quadrant number and the rest is the
    // fraction of a quadrant.
    int n = static_cast<int>(p[0] >> 30);
    p[0] &= 0x3FFFFFFFu;
    // This bit is worth one half, so it tells whether the next quadrant is nearer. Rounding up
    // keeps the remainder within pi/4, where the kernels converge well.
    const bool upper = (p[0] & 0x20000000u) != 0;
    if (upper) { // round to the nearest quadrant: the fraction becomes 2^190 - p, negative
        ++n;
        std::uint64_t borrow = 0;
        // Subtracts from the least significant word up; a wrapped 64-bit difference has its top
        // bit set, which becomes the next borrow.
        for (int k = kWords - 1; k >= 0; --k) {
            const std::uint64_t top = k == 0 ? 0x40000000u : 0u;
            const std::uint64_t d = top - p[k] - borrow;
            p[k] = static_cast<std::uint32_t>(d);
            borrow = (d >> 63) & 1u;
        }
    }
    DoubleDouble f{0.0, 0.0};
    for (int k = 0; k < kWords; ++k) {
        // Each 32-bit word converts exactly. TwoSum catches what the running sum loses, so leading
        // zero words after deep cancellation cost no precision.
        const double term = static_cast<double>(p[k]) * Pow2(32 * (kWords - 1 - k) - 190);
        const DoubleDouble sum = TwoSum(f.hi, term);
        f.hi = sum.hi;
        f.lo += sum.lo;
    }
    // Turns the fraction into radians. Only the main product needs its exact error; the cross
    // terms are small enough for plain doubles, and lo times lo is negligible.
    const DoubleDouble prod = TwoProduct(f.hi, kPio2Hi);
    const double lo = prod.lo + (f.hi * kPio2Lo + f.lo * kPio2Hi);
    const DoubleDouble out = TwoSum(prod.hi, lo);
    // After rounding up, f holds the distance below the next quadrant, so the remainder is
    // negative.
    r = upper ? DoubleDouble{-out.hi, -out.lo} : out;
    // Rounding up from quadrant 3 makes n = 4, which wraps to 0.
    return n & 3;
}

// Quadrant of x and x - n * pi/2 as a double-double, for finite |x| > pi/4.
int Reduce(double x, DoubleDouble& r) {
    const double ax = std::fabs(x);
    int n;
    bool done = false;
    if (ax < 0x1p20) {
        // For x = 2 this is Nearest(1.27) = 1, leaving 2 - pi/2 = 0.4292 in quadrant 1, so sin 2
        // is cos 0.4292 = 0.909. Below 2^20 the count stays small enough for the exact products.
        const double fn = Nearest(ax * kInvPio2);
        const double a = ax - fn * kPio2Part1; // exact
        const DoubleDouble b = TwoSum(a, -(fn * kPio2Part2));
        const DoubleDouble c = TwoSum(b.hi, b.lo - fn * kPio2Part3);
        r = c;
        n = static_cast<int>(fn) & 3;
        // Deep cancellation would leave too few good bits: the exact path takes those.
        done = std::fabs(c.hi) > 0x1p-30;
    }
    if (!done) n = ReduceLarge(ax, r);
    // The work above used |x|. Negating an angle negates the remainder and the quadrant modulo 4:
    // x = -2 gives -0.4292 and quadrant 3.
    if (x < 0) {
        r = {-r.hi, -r.lo};
        n = (4 - n) & 3;
    }
    return n;
}

// sin(x + y) for |x + y| <= pi/4 + a little, by its Taylor series.
double SinKernel(double x, double y) {
    constexpr double S1 = -1.0 / 6.0, S2 = 1.0 / 120.0, S3 = -1.0 / 5040.0, S4 = 1.0 / 362880.0,
                     S5 = -1.0 / 39916800.0, S6 = 1.0 / 6227020800.0, S7 = -1.0 / 1307674368000.0,
                     S8 = 1.0 / 355687428096000.0;
    const double z = x * x;
    const double poly = S2 + z * (S3 + z * (S4 + z * (S5 + z * (S6 + z * (S7 + z * S8)))));
    const double v = z * x;
    // y is the low part of the angle, brought in by its first-order effect y * cos x, roughly y *
    // (1 - z / 2). x is added last so that only the small terms carry rounding error.
    return x + (v * (S1 + z * poly) + (y - 0.5 * z * y));
}

double CosKernel(double x, double y) {
    constexpr double C1 = 1.0 / 24.0, C2 = -1.0 / 720.0, C3 = 1.0 / 40320.0, C4 = -1.0 / 3628800.0,
                     C5 = 1.0 / 479001600.0, C6 = -1.0 / 87178291200.0, C7 = 1.0 / 20922789888000.0,
                     C8 = -1.0 / 6402373705728000.0;
    const double z = x * x;
    const double poly =
        z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * (C6 + z * (C7 + z * C8)))))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    // (1 - w) - hz recovers what was lost in rounding 1 - hz. The low part enters as -x * y, from
    // the derivative -sin x.
    return w + (((1.0 - w) - hz) + (poly - x * y));
}

// atan(t) for 0 <= t <= 1.
double AtanUnit(double t) {
    // Picks the nearest eighth so that the series sees only a small argument. For t = 0.3, k is 2
    // and u is 0.05 / 1.075 = 0.0465; atan 0.25 + atan 0.0465 = 0.2915.
    const int k = static_cast<int>(Nearest(t * 8.0));
    double u = t;
    if (k > 0) {
        const double c = k / 8.0;
        u = (t - c) / (1.0 + t * c); // |u| <= 1/16
    }
    const double z = u * u;
    const double poly =
        -1.0 / 3 +
        z * (1.0 / 5 +
             z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13 + z * (-1.0 / 15 + z / 17))))));
    // The table value is added last, after the small terms have been gathered, to keep its
    // rounding to one step.
    return kAtanHi[k] + (kAtanLo[k] + (u + u * z * poly));
}

} // namespace

double PortableMath::Sin(double x) {
    // x - x is NaN for both infinity and NaN, so an angle without a meaning gives NaN.
    if (IsNan(x) || std::fabs(x) == kInf) return x - x;
    // The next series term is too small to change x here, and returning x keeps the sign of zero.
    if (std::fabs(x) < 0x1p-27) return x;
    if (std::fabs(x) <= 0x1.921fb54442d18p-1) return SinKernel(x, 0.0);
    DoubleDouble r;
    // Adding quarter turns to r cycles sine through sin, cos, -sin, -cos; the cases follow that
    // order.
    switch (Reduce(x, r)) {
    case 0:
        return SinKernel(r.hi, r.lo);
    case 1:
        return CosKernel(r.hi, r.lo);
    case 2:
        return -SinKernel(r.hi, r.lo);
    default:
        return -CosKernel(r.hi, r.lo);
    }
}

double PortableMath::Cos(double x) {
    if (IsNan(x) || std::fabs(x) == kInf) return x - x;
    if (std::fabs(x) < 0x1p-27) return 1.0;
    if (std::fabs(x) <= 0x1.921fb54442d18p-1) return CosKernel(x, 0.0);
    DoubleDouble r;
    // The same cycle one step ahead of sine: cos, -sin, -cos, sin.
    switch (Reduce(x, r)) {
    case 0:
        return CosKernel(r.hi, r.lo);
    case 1:
        return -SinKernel(r.hi, r.lo);
    case 2:
        return -CosKernel(r.hi, r.lo);
    default:
        return SinKernel(r.hi, r.lo);
    }
}

double PortableMath::Tan(double x) {
    if (IsNan(x) || std::fabs(x) == kInf) return x - x;
    if (std::fabs(x) < 0x1p-27) return x;
    DoubleDouble r{x, 0.0};
    int n = 0;
    if (std::fabs(x) > 0x1.921fb54442d18p-1) n = Reduce(x, r);
    const double s = SinKernel(r.hi, r.lo), c = CosKernel(r.hi, r.lo);
    // A quarter turn changes tangent into -1 / tan, and a half turn leaves it alone, so only the
    // lowest bit of n matters. No nonzero double is an exact multiple of pi/2, so the reduced sine
    // is not zero.
    return (n & 1) ? -c / s : s / c;
}

double PortableMath::Atan(double x) {
    if (IsNan(x)) return x + x;
    const double ax = std::fabs(x);
    if (ax < 0x1p-27) return x;
    double a;
    // Above 2^60 the reciprocal is too small to matter. Between there and 1, atan x = pi/2 -
    // atan(1/x) brings the argument into AtanUnit's range, with kPio2Lo restoring the tail of
    // pi/2.
    if (ax > 0x1p60)
        a = kPio2Hi + kPio2Lo;
    else if (ax > 1.0)
        a = kPio2Hi - (AtanUnit(1.0 / ax) - kPio2Lo);
    else
        a = AtanUnit(ax);
    return x < 0 ? -a : a;
}

double PortableMath::Atan2(double y, double x) {
    if (IsNan(x) || IsNan(y)) return x + y;
    // signbit tells -0 from +0, which a comparison cannot: Atan2(0, -0) is pi and Atan2(-0, -1) is
    // -pi.
    const bool negY = std::signbit(y);
    const bool negX = std::signbit(x);
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a;
    // Zeros and infinities go first, so the division below never meets 0 / 0 or infinity over
    // infinity.
    if (ay == 0.0) {
        a = negX ? kPiHi : 0.0;
    } else if (ax == kInf) {
        if (ay == kInf)
            a = negX ? 3.0 * (kPio2Hi * 0.5) : kPio2Hi * 0.5;
        else
            a = negX ? kPiHi : 0.0;
    } else if (ax == 0.0 || ay == kInf) {
        a = kPio2Hi;
    } else {
        const double q = ay / ax;
        // The quotient of finite values can overflow, as in 1e300 / 1e-300; the angle is then
        // pi/2.
        const double t = q == kInf ? kPio2Hi : Atan(q);
        // Mirrors the first-quadrant angle for negative x: Atan2(1, -1) is pi - pi/4.
        a = negX ? kPiHi - (t - kPiLo) : t;
    }
    return negY ? -a : a;
}

double PortableMath::Asin(double x) {
    if (IsNan(x)) return x + x;
    const double ax = std::fabs(x);
    // Outside [-1, 1] this is 0 / 0, or NaN for infinity, so the result is NaN.
    if (ax > 1.0) return (x - x) / (x - x);
    if (ax < 0x1p-27) return x;
    // The factored form stays accurate near -1 and 1, where 1 - x * x would round x * x first and
    // then cancel.
    return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double PortableMath::Acos(double x) {
    if (IsNan(x)) return x + x;
    if (std::fabs(x) > 1.0) return (x - x) / (x - x);
    if (x == 1.0) return 0.0;
    // Passing x with its sign lets Atan2 cover 0 to pi: Acos(-1) is Atan2(0, -1) = pi.
    return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double PortableMath::Exp(double x) {
    if (IsNan(x)) return x + x;
    // These two limits give overflow and underflow directly, and also keep n small enough for the
    // scaling at the end.
    if (x > 709.782712893384) return kInf;
    if (x < -745.1332191019412) return 0.0;
    if (std::fabs(x) < 0x1p-54) return 1.0 + x;
    // Writes x as n * ln 2 + r with |r| at most about 0.35. For x = 1, n is 1 and r is 0.3069, so
    // the result is 1.3591 * 2 = 2.7183.
    const double fn = Nearest(x * kInvLn2);
    const double rHi = x - fn * kLn2Hi; // exact
    const double rLo = fn * kLn2Lo;
    const double r = rHi - rLo;
    double p = 1.0 / 6227020800.0; // 1/13!
    constexpr double kInvFactorial[] = {1.0 / 479001600.0,
                                        1.0 / 39916800.0,
                                        1.0 / 3628800.0,
                                        1.0 / 362880.0,
                                        1.0 / 40320.0,
                                        1.0 / 5040.0,
                                        1.0 / 720.0,
                                        1.0 / 120.0,
                                        1.0 / 24.0,
                                        1.0 / 6.0,
                                        0.5};
    // Horner's rule from the highest term down leaves p = (e^r - 1 - r) / r^2, the part of the
    // series after the first two terms.
    for (double c : kInvFactorial)
        p = c + r * p;
    const double y = 1.0 + (rHi + (r * r * p - rLo));
    const int n = static_cast<int>(fn);
    // n can reach 1024, one past what Pow2 can build, so the factor is split. The next line does
    // the same for tiny results, leaving the step into subnormal range to the last multiplication.
    if (n > 1023) return y * Pow2(1023) * Pow2(n - 1023);
    if (n < -1021) return y * Pow2(n + 1000) * Pow2(-1000);
    return y * Pow2(n);
}

double PortableMath::Log(double x) {
    if (IsNan(x)) return x + x;
    if (x < 0.0) return (x - x) / (x - x);
    if (x == 0.0) return -kInf;
    if (x == kInf) return x;
    int e = 0;
    // Subnormals have no implicit leading bit, so they are scaled into normal range first and e
    // makes up for it.
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        e = -54;
    }
    const std::uint64_t u = Bits(x);
    e += static_cast<int>(u >> 52) - 1023;
    double m = FromBits((u & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52)); // [1, 2)
    // Centres m around 1 so that f stays small on both sides. For x = 3, m goes from 1.5 to 0.75
    // and e from 1 to 2: 2 * ln 2 + ln 0.75 = 1.0986.
    if (m > 0x1.6a09e667f3bcdp+0) {                                                          // sqrt(2)
        m *= 0.5;
        ++e;
    }
    const double f = m - 1.0; // exact
    const double s = f / (2.0 + f);
    const double z = s * s;
    // Horner sum of the series 2/3, 2/5 up to 2/25 for ln(1 + f) = 2 * atanh(s), without its
    // leading term 2s.
    double poly = 2.0 / 25.0;
    for (int k = 11; k >= 1; --k)
        poly = 2.0 / (2 * k + 1) + z * poly;
    const double r = z * poly;
    const double hfsq = 0.5 * f * f;
    const double fe = e;
    // The leading term 2s is rewritten as f - hfsq + s * hfsq, so the exact f dominates and the
    // rounded s touches only small terms. The head of e * ln 2 is exact and its tail joins the
    // small terms.
    return fe * kLn2Hi + (f - (hfsq - (s * (hfsq + r) + fe * kLn2Lo)));
}

// The float overloads below compute in double, whose error is far smaller than a float step, and
// round once. The casts also select the double overload; without them each would call itself.
float PortableMath::Sin(float x) {
    return static_cast<float>(Sin(static_cast<double>(x)));
}
float PortableMath::Cos(float x) {
    return static_cast<float>(Cos(static_cast<double>(x)));
}
float PortableMath::Tan(float x) {
    return static_cast<float>(Tan(static_cast<double>(x)));
}
float PortableMath::Atan(float x) {
    return static_cast<float>(Atan(static_cast<double>(x)));
}
float PortableMath::Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
float PortableMath::Asin(float x) {
    return static_cast<float>(Asin(static_cast<double>(x)));
}
float PortableMath::Acos(float x) {
    return static_cast<float>(Acos(static_cast<double>(x)));
}
float PortableMath::Exp(float x) {
    return static_cast<float>(Exp(static_cast<double>(x)));
}
float PortableMath::Log(float x) {
    return static_cast<float>(Log(static_cast<double>(x)));
}

float PortableMath::Exp2(float x) {
    const double d = x;
    if (IsNan(d)) return x + x;
    // Finite floats end just below 2^128, and values under 2^-160 are far beneath the smallest
    // float. The limits also keep n in Pow2's range.
    if (d > 129.0) return std::numeric_limits<float>::infinity();
    if (d < -160.0) return 0.0f;
    // Taking out the whole part makes whole powers exact: Exp2(3) is Exp(0) * 8 = 8.
    const double n = Nearest(d);
    return static_cast<float>(Exp((d - n) * kLn2) * Pow2(static_cast<int>(n)));
}

float PortableMath::Log2(float x) {
    return static_cast<float>(Log(static_cast<double>(x)) * kInvLn2);
}
float PortableMath::Log10(float x) {
    return static_cast<float>(Log(static_cast<double>(x)) * kInvLn10);
}

float PortableMath::Pow(float x, float y) {
    const double dx = x, dy = y;
    // Must come before the NaN test: by the usual pow rules, anything to the power 0 and 1 to any
    // power are 1, even with NaN.
    if (dy == 0.0 || dx == 1.0) return 1.0f;
    if (IsNan(dx) || IsNan(dy)) return x + y;
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    const bool yInteger = ay < 0x1p24 ? std::floor(dy) == dy : true; // every float from 2^24 on is an integer
    // A whole number is odd when its half is not whole: 3 gives 1.5. From 2^24 on floats are at
    // least 2 apart, so every one is even.
    const bool yOdd = yInteger && ay < 0x1p24 && std::floor(dy * 0.5) != dy * 0.5;
    const float inf = std::numeric_limits<float>::infinity();
    if (ay == kInf) {
        if (ax == 1.0) return 1.0f;
        // A base above 1 grows with a positive exponent and a base below 1 with a negative one;
        // the other two pairings tend to 0.
        return (ax > 1.0) == (dy > 0) ? inf : 0.0f;
    }
    if (ax == 0.0 || ax == kInf) {
        // Zero with a negative power and infinity with a positive one are infinite, the rest are
        // 0. An odd power keeps the base's sign: -0 to the power -3 is minus infinity.
        const bool big = (ax == kInf) == (dy > 0);
        const float magnitude = big ? inf : 0.0f;
        return std::signbit(dx) && yOdd ? -magnitude : magnitude;
    }
    // A negative base with a fractional power has no real result, so this gives NaN.
    if (dx < 0 && !yInteger) return (x - x) / (x - x);
    // The sign is left out because Log needs a positive input, then restored for odd powers: -2
    // cubed is -Exp(3 * ln 2) = -8.
    const float magnitude = static_cast<float>(Exp(dy * Log(ax)));
    return dx < 0 && yOdd ? -magnitude : magnitude;
}

float PortableMath::Cbrt(float x) {
    const double d = x;
    if (d == 0.0 || IsNan(d) || std::fabs(d) == kInf) return x;
    const double a = std::fabs(d);
    double y = Exp(Log(a) / 3.0);
    // One Newton step on y^3 = a removes most of the error left by Exp and Log, helping cubes such
    // as 27 come out as 3.
    y -= (y * y * y - a) / (3.0 * y * y);
    return static_cast<float>(d < 0 ? -y : y);
}

float PortableMath::Hypot(float x, float y) {
    const double dx = x, dy = y;
    // Infinity is tested before NaN, so an infinite side gives infinity even when the other is
    // NaN.
    if (std::fabs(dx) == kInf || std::fabs(dy) == kInf) return std::numeric_limits<float>::infinity();
    if (IsNan(dx) || IsNan(dy)) return x + y;
    // Squares of floats fit well inside a double's range, so no scaling against overflow or
    // underflow is needed.
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

} // namespace engine
