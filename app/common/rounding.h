// The two rounding rules of the language.
#pragma once

namespace zevra {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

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
