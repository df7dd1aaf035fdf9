/*
 * Scales a value by powers of ten so that ordinary rounding of the scaled number keeps the wanted
 * count of significant digits.
 */
#include "common/rounding.h"

#include <cfenv>
#include <cmath>

namespace zevra {

double roundHalfAway(double value) { return std::round(value); }

double pow10i(int n) {
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n <= 22) return kExact[n];
    if (n < 0 && n >= -22) return 1.0 / kExact[-n];
    return std::pow(10.0, n);
}

double roundSignificant(double value, int digits) {
    if (value == 0 || !std::isfinite(value)) return value;
    // For 1234.5 and 3 digits, k is 3 and shift is 1, so c is 123.45, f is 123 and the result is
    // 1230.
    const int k = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int shift = k - digits + 1;
    const double c = shift >= 0 ? value / pow10i(shift) : value * pow10i(-shift);
    double f = std::trunc(c);
    if (std::fabs(c - f) >= 0.5) f += (c < 0 ? -1 : 1);
    return shift >= 0 ? f * pow10i(shift) : f / pow10i(-shift);
}

}  // namespace zevra
