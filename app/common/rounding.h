// The two rounding rules of the language.
#pragma once

#include <cmath>

namespace zevra {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Below 2^52 adding and taking away 2^52 rounds in the current mode, which
// the interpreters never change from round-to-nearest-even; the sign is put
// back for the zeros (-0.3 gives -0). Larger values are integers already.
[[gnu::always_inline]] inline double roundHalfEven(double value) {
    if (std::fabs(value) < 0x1p52) {
        const double big = std::copysign(0x1p52, value);
        return std::copysign((value + big) - big, value);
    }
    return std::nearbyint(value);
}

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
double roundHalfAway(double value);

// Rounds to `digits` significant decimal digits, halves away from zero; the
// digit count must already be checked (1..15). Zero stays zero.
double roundSignificant(double value, int digits);

// 10 to the integer power n, as exact as a double allows.
double pow10i(int n);

// True when v lies in the range of a 32-bit signed integer.
inline bool inInt32(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

}  // namespace zevra
