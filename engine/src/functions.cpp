// The mathematical functions of the engine, in x87 extended precision.
#include "functions.h"

namespace kroe {

ld trig(uint8_t fn, bool degrees, ld x) {
    if (degrees) x = x * kPi / 180.0L;
    return fn == 's' ? sinl(x) : fn == 'c' ? cosl(x) : tanl(x);
}

int inverseTrig(uint8_t fn, bool degrees, ld x, ld& r) {
    if (fn == 't') r = atanl(x);
    else if (fn == 's') {
        if (x == 1.0L) r = kPi / 2.0L;
        else if (x == -1.0L) r = -kPi / 2.0L;
        else r = atanl(x * sqrtl(1.0L / (1.0L - x * x)));
    } else if (fn == 'c') {
        if (x == 0.0L) r = kPi / 2.0L;
        else {
            ld q = atanl(sqrtl(fabsl(1.0L - 1.0L / (x * x))));
            r = x > 0 ? q : kPi - q;
        }
    } else {
        return 1;
    }
    if (degrees) r = r * 180.0L / kPi;
    return 0;
}

int hyperbolic(uint8_t fn, bool degrees, ld x, ld& r) {
    if (degrees) x = x * kPi / 180.0L;
    if (x >= 11356.0L) return 50;
    ld a = fabsl(x);
    ld ep = expE(a), em = expE(-a);
    if (fn == 's') r = (ep - em) / 2.0L;
    else if (fn == 'c') r = (ep + em) / 2.0L;
    else r = ep == __builtin_infl() ? 1.0L : (ep - em) / (ep + em);
    if (fn != 'c' && x < 0) r = -r;
    return 0;
}

int inverseHyperbolic(uint8_t fn, bool degrees, ld x, ld& r) {
    if (fn == 's') {
        // on |X|, given X's sign: no cancellation to ln(0) for large negative X
        const ld a = fabsl(x);
        r = copysignl(logl(a + sqrtl(a * a + 1.0L)), x);
    } else if (fn == 'c') {
        if (x < 1.0L) return 51;
        r = logl(x + sqrtl(x * x - 1.0L));
    } else if (fn == 't') {
        if (x * x >= 1.0L) return 52;
        r = logl((1.0L + x) / (1.0L - x)) / 2.0L;
    } else {
        return 1;
    }
    if (degrees) r = r * 180.0L / kPi;
    return 0;
}

int logarithm(uint8_t fn, ld x, ld& r) {
    if (x == 0.0L) return 10;
    if (x < 0.0L) return 11;
    r = fn == 'e' ? logl(x) : fn == 'b' ? log2l(x) : log10l(x);
    return 0;
}

int factorial(ld x, ld& r) {
    if (x == 0.0L) { r = 1.0L; return 0; }
    r = x;
    if (x != x) return 0;
    if (x < 0.0L) return 6;
    if (x >= 1755.0L) return 53;
    int64_t k = static_cast<int64_t>(rintX(x));
    for (int64_t j = 1; j < k; ++j) r *= (x - static_cast<ld>(j));
    return 0;
}

int powerOfTwo(bool fraction, ld x, ld& r) {
    if (fabsl(x) >= 16381.0L) return 54;
    if (fraction) {
        if (fabsl(x) > 0.5L) return 55;
        r = pow2(x);
    } else {
        r = pow2(truncX(x));
    }
    return 0;
}

int powerOfTen(ld x, ld& r) {
    if (!(x >= -2147483648.0L && x <= 2147483647.0L)) return 100;
    ld k = rintX(x);
    if (!p10ok(static_cast<int64_t>(k))) return 100;
    r = pow10n(static_cast<int>(k));
    return 0;
}

int power(ld x, ld b, ld& r) {
    r = x;
    if (x == 0.0L) return 0;
    ld t = x87_fyl2x(fabsl(x), b);
    r = pow2(t);
    if (r == __builtin_infl() || r != r) {
        r = 0.0L;
        return 101;
    }
    return 0;
}

int significant(bool halvesToEven, int digits, ld x, ld& r, int& e) {
    r = x;
    ld a = fabsl(x);
    e = x == 0.0L ? 0 : floorLog10(a);
    if (x == 0.0L || !(a < __builtin_infl())) return 0;
    int64_t un = static_cast<int64_t>(e) - digits + 1;
    if (!p10ok(un)) return 100;
    ld u = pow10n(static_cast<int>(un));
    if (halvesToEven) {
        r = rintX(x / u) * u;
    } else {
        ld v = a / u;
        ld w = truncX(v);
        if (static_cast<double>((v - w) * 10.0L) >= 5.0) w += 1.0L;
        r = (x < 0 ? -w : w) * u;
    }
    return 0;
}

}  // namespace kroe
