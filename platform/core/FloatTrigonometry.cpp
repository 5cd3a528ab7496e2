#include "platform/core/FloatTrigonometry.h"

#include <cmath>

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

} // namespace

float sine(float x) {
    // Below 2^-12 the sine's nearest float is x itself; said directly, -0 stays -0.
    if (std::fabs(x) < 0x1p-12f) return x;
    return sineTurned(x, 0);
}
float cosine(float x) { return sineTurned(x, 1); }

} // namespace platform
