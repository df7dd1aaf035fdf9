// The mathematical functions of the engine: the constants, the powers of two
// and ten the other commands share, and one evaluation per function family.
// Every evaluation is a plain function of its argument: it returns 0 or the
// engine error number and leaves the result in r; the command handlers keep
// the reading of the program text and the positions of the errors.
#pragma once

#include "x87.h"

#include <cmath>
#include <cstdint>

namespace kroe {

constexpr ld kPi = 3.14159265358979323846264338327950288L;
constexpr ld kE = 2.71828182845904523536028747135266250L;
constexpr ld kSqrt2 = 1.41421356237309504880168872420969808L;

// 2^t from an integer part toward zero and a fraction kept within one half.
// The last bits of every power result depend on this exact split; keep it.
inline ld pow2(ld t) {
    if (t != t) return t;
    if (t > 40000.0L) return __builtin_infl();
    if (t < -40000.0L) return 0.0L;
    ld i = truncX(t);
    ld f = t - i;
    ld r;
    if (f >= 0.5L) {
        r = (x87_f2xm1(f - 0.5L) + 1.0L) * kSqrt2;
    } else if (f <= -0.5L) {
        r = (x87_f2xm1(f + 0.5L) + 1.0L) / kSqrt2;
    } else {
        r = x87_f2xm1(f) + 1.0L;
    }
    return x87_fscale(r, i);
}
inline ld expE(ld x) { return pow2(x * x87_l2e()); }

inline constexpr ld kP10[10] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L};

// 10^n for -4931 <= n <= 4932 by repeated multiplication (division) by 10^9.
inline ld pow10n(int n) {
    ld p = 1.0L;
    if (n >= 0) {
        while (n >= 9) { p *= 1e9L; n -= 9; }
        p *= kP10[n];
    } else {
        n = -n;
        while (n >= 9) { p /= 1e9L; n -= 9; }
        p /= kP10[n];
    }
    return p;
}
inline bool p10ok(int64_t n) { return n >= -4931 && n <= 4932; }

// floor(log10(a)) for a > 0, corrected against the power table.
inline int floorLog10(ld a) {
    ld l = log10l(a);
    if (!(l == l) || l > 5000 || l < -5000) return 0;
    int e = static_cast<int>(floorl(l));
    if (e >= -4931 && e <= 4932 && a < pow10n(e)) --e;
    else if (e + 1 >= -4931 && e + 1 <= 4932 && a >= pow10n(e + 1)) ++e;
    return e;
}

// "s", "c", "t" (fn the letter), in degrees with `degrees`.
ld trig(uint8_t fn, bool degrees, ld x);
// "at", "as", "ac" (fn the second letter); 1 for another letter.
int inverseTrig(uint8_t fn, bool degrees, ld x, ld& r);
// "hs", "hc", "ht"; the argument in degrees with `degrees`.
int hyperbolic(uint8_t fn, bool degrees, ld x, ld& r);
// "has", "hac", "hat" (fn the third letter); 1 for another letter.
int inverseHyperbolic(uint8_t fn, bool degrees, ld x, ld& r);
// "le", "lb", and the common logarithm for any other second letter.
int logarithm(uint8_t fn, ld x, ld& r);
// "!".
int factorial(ld x, ld& r);
// "B", and "Bf" with `fraction`.
int powerOfTwo(bool fraction, ld x, ld& r);
// "A".
int powerOfTen(ld x, ld& r);
// "^": |x|^b; x = 0 stays 0.
int power(ld x, ld b, ld& r);
// "Q" (halvesToEven) and "q" to `digits` significant digits; e receives the
// decimal exponent of x (0 for 0).
int significant(bool halvesToEven, int digits, ld x, ld& r, int& e);

}  // namespace kroe
