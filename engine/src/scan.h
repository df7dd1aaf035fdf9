// Reading the program bytes: digits, addresses, the fraction and exponent
// parts of numbers. Every reader may look past the last character: the
// bytes after the text are zeros.
#pragma once

#include <cstdint>

#include "functions.h"  // pow10n, p10ok
#include "x87.h"

namespace kroe {

inline bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Digits starting at index i: their value clamped near 1e12 (addresses and
// labels); end = index of the last digit (i - 1 when b[i] is no digit).
inline int64_t readInt(const uint8_t* b, int64_t i, int64_t& end) {
    // addresses and labels are mostly one or two digits
    if (!isDigit(b[i])) { end = i - 1; return 0; }
    int64_t v = b[i] - '0';
    if (!isDigit(b[i + 1])) { end = i; return v; }
    v = v * 10 + (b[i + 1] - '0');
    i += 2;
    if (!isDigit(b[i])) { end = i - 1; return v; }
    while (isDigit(b[i])) {
        if (v < 1000000000000LL) v = v * 10 + (b[i] - '0');
        ++i;
    }
    end = i - 1;
    return v;
}

// Digits starting at index i (b[i] a digit) as an extended value built as
// value * 10 + digit; end = index of the last digit, count = the digits.
inline ld readDigits(const uint8_t* b, int64_t i, int64_t& end, int& count) {
    if (!isDigit(b[i + 1])) {  // a single digit
        end = i;
        count = 1;
        return static_cast<ld>(b[i] - '0');
    }
    uint64_t u = 0;
    int c = 0;
    while (isDigit(b[i]) && u < 1000000000000000000ULL) {
        u = u * 10 + (b[i] - '0');
        ++i;
        ++c;
    }
    ld v = static_cast<ld>(u);
    while (isDigit(b[i])) {
        v = v * 10.0L + static_cast<ld>(b[i] - '0');
        ++i;
        ++c;
    }
    end = i - 1;
    count = c;
    return v;
}

// How reading the fraction or exponent part of a number went.
struct NumberPart {
    int error = -1;   // -1 none, else the error number, reported at `at`
    int64_t at = 0;
    int64_t end = 0;  // index of the part's last character
};

// The fraction digits that start at index i (b[i] a digit): their value
// as a fraction (0.d1d2...) in `f`. Error 100 beyond the powers of ten.
inline NumberPart readFraction(const uint8_t* b, int64_t i, ld& f) {
    NumberPart r;
    int cnt;
    const ld digits = readDigits(b, i, r.end, cnt);
    if (cnt > 4932) {
        r.error = 100;
        r.at = r.end;
        return r;
    }
    f = digits / pow10n(cnt);
    return r;
}

// The decimal exponent after the "E" at index e: false when neither a sign
// nor a digit follows (the E is then the end command). Otherwise the power
// of ten in `scale`, or error 1 (a sign without digits) or 100 (out of
// range).
inline bool readExponent(const uint8_t* b, int64_t e, NumberPart& r, ld& scale) {
    const uint8_t s = b[e + 1];
    if (!(s == '+' || s == '-' || isDigit(s))) return false;
    int64_t k = e + 1;
    const bool negative = s == '-';
    if (s == '+' || s == '-') {
        ++k;
        if (!isDigit(b[k])) {
            r.error = 1;
            r.at = k;
            return true;
        }
    }
    int64_t n = readInt(b, k, r.end);
    if (negative) n = -n;
    if (!p10ok(n)) {
        r.error = 100;
        r.at = r.end;
        return true;
    }
    scale = pow10n(static_cast<int>(n));
    return true;
}

}  // namespace kroe
