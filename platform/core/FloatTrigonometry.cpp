#include "platform/core/FloatTrigonometry.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// π/2 in two parts: the first has 33 significant bits, so n times it is exact for every n below 2^20.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kQuarterPi = 7.85398163397448309616e-01;
// Beyond this the two-part reduction loses bits; no angle the game or the physics makes comes near it.
constexpr double kLargestReduced = 1.5e6;

// Taylor series on |r| <= π/4, where the first term left out is below 5e-17: far finer than a float.
double sineNear(double r) {
    const double z = r * r;
    return r + r * z *
                   (-1.0 / 6.0 +
                    z * (1.0 / 120.0 + z * (-1.0 / 5040.0 + z * (1.0 / 362880.0 +
                                                                 z * (-1.0 / 39916800.0 +
                                                                      z * (1.0 / 6227020800.0 +
                                                                           z * (-1.0 / 1307674368000.0)))))));
}

double cosineNear(double r) {
    const double z = r * r;
    return 1.0 +
           z * (-0.5 + z * (1.0 / 24.0 +
                            z * (-1.0 / 720.0 +
                                 z * (1.0 / 40320.0 +
                                      z * (-1.0 / 3628800.0 +
                                           z * (1.0 / 479001600.0 + z * (-1.0 / 87178291200.0 +
                                                                         z * (1.0 / 20922789888000.0))))))));
}

// x = n·π/2 + r with |r| <= π/4; `quadrant` is n mod 4.
double reduce(double x, int& quadrant) {
    quadrant = 0;
    if (std::fabs(x) <= kQuarterPi) return x; // as it is: the smallest angles stay exact
    const double n = std::nearbyint(x * kTwoOverPi);
    quadrant = static_cast<int>(static_cast<long long>(n) & 3);
    return (x - n * kHalfPiHigh) - n * kHalfPiLow;
}

// The sine of x shifted by `quarterTurns` quarter turns: cos x = sin(x + π/2).
float sineTurned(float x, int quarterTurns) {
    if (!std::isfinite(x)) return x - x; // NaN for infinities and NaN
    if (std::fabs(x) > kLargestReduced)
        return static_cast<float>(quarterTurns ? std::cos(static_cast<double>(x))
                                               : std::sin(static_cast<double>(x)));
    int quadrant = 0;
    const double r = reduce(x, quadrant);
    switch ((quadrant + quarterTurns) & 3) {
    case 0:
        return static_cast<float>(sineNear(r));
    case 1:
        return static_cast<float>(cosineNear(r));
    case 2:
        return static_cast<float>(-sineNear(r));
    default:
        return static_cast<float>(-cosineNear(r));
    }
}

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

// atan(k/8) for k = 0 .. 8.
constexpr double kArctangentOfEighths[] = {0.0,
                                           0.12435499454676144,
                                           0.24497866312686414,
                                           0.35877067027057225,
                                           0.4636476090008061,
                                           0.5585993153435624,
                                           0.6435011087932844,
                                           0.7188299996216245,
                                           0.7853981633974483};

// atan x = π/2 - atan(1/x) brings x into [0, 1]; atan x = atan c + atan((x - c)/(1 + xc)) for the nearest
// eighth c then leaves |t| <= 1/16, where the Taylor series to t^13 leaves out less than 1e-19.
double arctangentOf(double x) {
    double a = std::fabs(x);
    const bool inverted = a > 1.0;
    if (inverted) a = 1.0 / a;
    const int eighth = static_cast<int>(a * 8.0 + 0.5);
    const double c = eighth / 8.0;
    const double t = (a - c) / (1.0 + a * c);
    const double z = t * t;
    const double series =
        t +
        t * z *
            (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13))))));
    double angle = kArctangentOfEighths[eighth] + series;
    if (inverted) angle = kHalfPi - angle;
    return x < 0.0 ? -angle : angle;
}

// The angle of (x, y) for finite x and y, not both zero.
double angleOf(double y, double x) {
    if (x == 0.0) return y > 0.0 ? kHalfPi : -kHalfPi;
    const double angle = arctangentOf(y / x);
    if (x > 0.0) return angle;
    return std::signbit(y) ? angle - kPi : angle + kPi;
}

} // namespace

float tangent(float x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < 0x1p-12f) return x; // as for the sine
    if (std::fabs(x) > kLargestReduced) return static_cast<float>(std::tan(static_cast<double>(x)));
    int quadrant = 0;
    const double r = reduce(x, quadrant);
    const double s = sineNear(r), c = cosineNear(r);
    return static_cast<float>(quadrant % 2 == 0 ? s / c : -c / s);
}

float sine(float x) {
    // Below 2^-12 the sine's nearest float is x itself; said directly, -0 stays -0.
    if (std::fabs(x) < 0x1p-12f) return x;
    return sineTurned(x, 0);
}
float cosine(float x) { return sineTurned(x, 1); }

float arcsine(float x) {
    if (std::isnan(x) || std::fabs(x) > 1.0f) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f) return x; // keeps the sign of zero
    const double d = x;
    return static_cast<float>(angleOf(d, std::sqrt(1.0 - d * d)));
}

float arccosine(float x) {
    if (std::isnan(x) || std::fabs(x) > 1.0f) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    return static_cast<float>(angleOf(std::sqrt(1.0 - d * d), d));
}

float arctangent(float x) {
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return static_cast<float>(x > 0.0f ? kHalfPi : -kHalfPi);
    if (x == 0.0f) return x; // keeps the sign of zero
    return static_cast<float>(arctangentOf(x));
}

float arctangent2(float y, float x) {
    // Zeros, infinities and NaN have exact answers, which every C library gives alike.
    if (!std::isfinite(x) || !std::isfinite(y) || x == 0.0f || y == 0.0f)
        return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    return static_cast<float>(angleOf(y, x));
}

} // namespace platform
