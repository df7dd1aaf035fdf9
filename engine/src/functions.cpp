// The mathematical functions of the engine, in x87 extended precision.
//
// Where plain extended formulas would lose digits (degrees through a rounded
// pi/180, differences of nearly equal terms near 0 and 1, the last bits of
// tan and the logarithms, decimal rounding) the value is computed in
// double-extended arithmetic (hi + lo, about 128 bits) and rounded once:
// within one unit in the last place of the exact value, at close to the
// speed of the x87 functions. The few arguments the kernels do not cover
// (trigonometric arguments beyond 2^20 radians, remainders very close to a
// multiple of pi/2, degrees below 2^-16000) go to the binary128 functions of
// the GCC runtime, which reduce any argument exactly.
#include "functions.h"

namespace kroe {

namespace {

using q128 = __float128;

// binary128 functions of the GCC runtime (libquadmath); declared here so
// that no compiler-private header is needed.
extern "C" {
q128 sinq(q128);
q128 cosq(q128);
q128 tanq(q128);
}

// pi/180 as the sum of two extended values, 128 bits in all.
inline q128 degToRad() { return static_cast<q128>(0x8efa351294e9c8aep-69L) + static_cast<q128>(0xec5f66e9485c4d90p-137L); }

inline ld toX(q128 v) { return static_cast<ld>(v); }
inline q128 toQ(ld v) { return static_cast<q128>(v); }

// Degrees in extended to radians with one rounding.
inline q128 radiansOf(ld deg) { return toQ(deg) * degToRad(); }

// ---- sin, cos and tan within ±pi/4 in double-extended arithmetic --------
// A value is carried as hi + lo with |lo| at most half a unit of hi. The x87
// computes at 64 bits, so Dekker's splitting at 2^32 + 1 gives exact
// products. The kernels keep the first two terms of each series exact and
// the rest of the series below 1/40 of the result, so that the final
// rounding of hi + lo is the only error that counts: within 0.6 ulp.
struct Dx {
    ld hi, lo;
};
inline Dx twoProd(ld a, ld b) {
    constexpr ld kSplit = 4294967297.0L;  // 2^32 + 1
    const ld p = a * b;
    const ld ta = kSplit * a, ah = ta - (ta - a), al = a - ah;
    const ld tb = kSplit * b, bh = tb - (tb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}
inline Dx fastTwoSum(ld a, ld b) {  // |a| >= |b|
    const ld s = a + b;
    return {s, b - (s - a)};
}
inline Dx twoSum(ld a, ld b) {
    const ld s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// sin(a) for a = ah + al, |a| <= pi/4 (and a little).
Dx sinKernel(ld ah, ld al) {
    const Dx t = twoProd(ah, ah);
    const ld t1 = t.hi;
    // a^3/6 as a double-extended value
    const Dx c = twoProd(t.hi, ah);
    const ld c3lo = c.lo + t.lo * ah;
    const ld q = c.hi / 6.0L;
    const Dx q6 = twoProd(q, 6.0L);
    const ld qlo = ((c.hi - q6.hi) - q6.lo + c3lo) / 6.0L;
    // a^5 (1/5! - a^2/7! + ...), Taylor to a^23
    ld r = 1.0L / 25852016738884976640000.0L;
    r = r * t1 - 1.0L / 51090942171709440000.0L;
    r = r * t1 + 1.0L / 121645100408832000.0L;
    r = r * t1 - 1.0L / 355687428096000.0L;
    r = r * t1 + 1.0L / 1307674368000.0L;
    r = r * t1 - 1.0L / 6227020800.0L;
    r = r * t1 + 1.0L / 39916800.0L;
    r = r * t1 - 1.0L / 362880.0L;
    r = r * t1 + 1.0L / 5040.0L;
    r = r * t1 - 1.0L / 120.0L;
    r = -r;  // now 1/5! - a^2/7! + ...
    const Dx s = fastTwoSum(ah, -q);
    const ld tail = s.lo - qlo + ah * t1 * t1 * r + al * (1.0L - 0.5L * t1);
    return fastTwoSum(s.hi, tail);
}

// cos(a) for a = ah + al, |a| <= pi/4 (and a little).
Dx cosKernel(ld ah, ld al) {
    const Dx t = twoProd(ah, ah);
    const ld t1 = t.hi;
    const ld w = 0.5L * t.hi;
    const Dx h = fastTwoSum(1.0L, -w);
    // a^4 (1/4! - a^2/6! + ...), Taylor to a^24
    ld r = 1.0L / 620448401733239439360000.0L;
    r = r * t1 - 1.0L / 1124000727777607680000.0L;
    r = r * t1 + 1.0L / 2432902008176640000.0L;
    r = r * t1 - 1.0L / 6402373705728000.0L;
    r = r * t1 + 1.0L / 20922789888000.0L;
    r = r * t1 - 1.0L / 87178291200.0L;
    r = r * t1 + 1.0L / 479001600.0L;
    r = r * t1 - 1.0L / 3628800.0L;
    r = r * t1 + 1.0L / 40320.0L;
    r = r * t1 - 1.0L / 720.0L;
    r = r * t1 + 1.0L / 24.0L;
    const ld tail = h.lo - 0.5L * t.lo + t1 * t1 * r - al * ah;
    return fastTwoSum(h.hi, tail);
}

inline ld round1(Dx v) { return v.hi + v.lo; }

// n / d for double-extended values, rounded once.
ld quotient(Dx n, Dx d) {
    const ld q = n.hi / d.hi;
    const Dx p = twoProd(q, d.hi);
    const ld rem = ((n.hi - p.hi) - p.lo + n.lo) - q * d.lo;
    return q + rem / d.hi;
}

// x degrees in radians, rounded once.
inline ld radiansX(ld x) {
    const Dx p = twoProd(x, 0x8efa351294e9c8aep-69L);
    return p.hi + (p.lo + x * 0xec5f66e9485c4d90p-137L);
}

// sin, cos or tan of (ah + al) + k pi/2, |ah + al| <= pi/4.
ld trigQuarter(uint8_t fn, int k, ld ah, ld al) {
    if (fn == 's' || fn == 'c') {
        if (fn == 'c') k += 1;  // cos(a) = sin(a + pi/2)
        const bool useCos = k % 2 != 0;
        Dx v = useCos ? cosKernel(ah, al) : sinKernel(ah, al);
        if (k % 4 >= 2) v = {-v.hi, -v.lo};
        return round1(v);
    }
    const Dx sn = sinKernel(ah, al), cs = cosKernel(ah, al);
    if (k % 2 == 0) return quotient(sn, cs);
    return quotient(cs, {-sn.hi, -sn.lo});  // -cot
}

// sin, cos or tan of x degrees. The remainder modulo 360 and the choice of
// the quarter turn are exact, so multiples of 90 degrees give exact values
// and the rest is converted to radians only within ±45 degrees.
ld trigDegrees(uint8_t fn, ld x) {
    if (!(fabsl(x) < __builtin_infl())) return x - x;  // NaN
    const ld r = fmodl(x, 360.0L);                    // exact
    const int n = static_cast<int>(rintX(r / 90.0L)); // -4..4
    const ld d = r - 90.0L * n;                       // exact, |d| <= 45
    const int k = ((n % 4) + 4) % 4;
    if (d == 0.0L) {
        if (fn == 's') return k == 1 ? 1.0L : k == 3 ? -1.0L : 0.0L;
        if (fn == 'c') return k == 0 ? 1.0L : k == 2 ? -1.0L : 0.0L;
        if (k % 2 == 0) return 0.0L;
        return k == 1 ? __builtin_infl() : -__builtin_infl();  // the poles of tan
    }
    if (fabsl(d) < 0x1p-16000L) {  // products of the splitting would underflow
        const q128 a = radiansOf(d);
        q128 v;
        if (fn == 's') v = k == 0 ? sinq(a) : k == 1 ? cosq(a) : k == 2 ? -sinq(a) : -cosq(a);
        else if (fn == 'c') v = k == 0 ? cosq(a) : k == 1 ? -sinq(a) : k == 2 ? -cosq(a) : sinq(a);
        else v = k % 2 == 0 ? tanq(a) : -1 / tanq(a);
        return toX(v);
    }
    // d pi/180 as hi + lo: pi/180 itself to 128 bits
    const Dx p = twoProd(d, 0x8efa351294e9c8aep-69L);
    const Dx a = fastTwoSum(p.hi, p.lo + d * 0xec5f66e9485c4d90p-137L);
    return trigQuarter(fn, k, a.hi, a.lo);
}

inline Dx neg(Dx v) { return {-v.hi, -v.lo}; }
inline Dx add(Dx a, Dx b) {  // the sum renormalised
    const Dx s = twoSum(a.hi, b.hi);
    return fastTwoSum(s.hi, s.lo + a.lo + b.lo);
}
// n / d as hi + lo.
Dx quotientDx(Dx n, Dx d) {
    const ld q = n.hi / d.hi;
    const Dx p = twoProd(q, d.hi);
    const ld rem = ((n.hi - p.hi) - p.lo + n.lo) - q * d.lo;
    return fastTwoSum(q, rem / d.hi);
}

// e^r - 1 for r = rh + rl, |r| <= 0.35, as hi + lo: r + r^2/2 exact, the
// rest of the series (to r^17) below 1/40 of the result.
Dx expm1Kernel(ld rh, ld rl) {
    const Dx sq = twoProd(rh, rh);
    const Dx h = fastTwoSum(rh, 0.5L * sq.hi);
    static constexpr ld kInvFactorial[] = {  // 1/17!, 1/16!, ..., 1/3!
        1.0L / 355687428096000.0L, 1.0L / 20922789888000.0L, 1.0L / 1307674368000.0L,
        1.0L / 87178291200.0L,     1.0L / 6227020800.0L,     1.0L / 479001600.0L,
        1.0L / 39916800.0L,        1.0L / 3628800.0L,        1.0L / 362880.0L,
        1.0L / 40320.0L,           1.0L / 5040.0L,           1.0L / 720.0L,
        1.0L / 120.0L,             1.0L / 24.0L,             1.0L / 6.0L};
    ld p = kInvFactorial[0];
    for (int i = 1; i < 15; ++i) p = p * rh + kInvFactorial[i];
    const ld tail = h.lo + rl + 0.5L * sq.lo + rh * rl + rh * sq.hi * p;
    return fastTwoSum(h.hi, tail);
}

// e^x as 2^k (hi + lo), hi + lo within 1/sqrt(2)..sqrt(2), for |x| <= 12000.
Dx expParts(ld x, int& k) {
    const ld kf = rintX(x * 0xb8aa3b295c17f0bcp-63L);  // 1/ln 2
    const ld r1 = x - kf * 0xb17217f7d1cf0000p-64L;   // exact
    const Dx r = twoSum(r1, -(kf * 0xf35793c7673007e6p-113L));
    const Dx m = expm1Kernel(r.hi, r.lo);
    const Dx e = fastTwoSum(1.0L, m.hi);
    k = static_cast<int>(kf);
    return fastTwoSum(e.hi, e.lo + m.lo);
}
inline Dx scaled(Dx v, int k) { return {ldexpl(v.hi, k), ldexpl(v.lo, k)}; }

// e^a - 1 for 0 <= a < 2, as hi + lo.
Dx expm1Small(ld a) {
    int k;
    const Dx e = expParts(a, k);
    if (k == 0) {
        const Dx m = expm1Kernel(a, 0.0L);
        return m;
    }
    const Dx big = scaled(e, k);
    const Dx d = fastTwoSum(big.hi, -1.0L);
    return fastTwoSum(d.hi, d.lo + big.lo);
}

// sinh, cosh or tanh of a >= 0, rounded once: from e^a and e^-a, and below
// a = 1 (sinh, tanh) from e^a - 1, whose terms do not cancel.
ld hyperbolicKernel(uint8_t fn, ld a) {
    if (fn != 'c' && a < 1.0L) {
        if (a < 0x1p-8000L) return a;  // to the last bit
        if (fn == 's') {
            const Dx u = expm1Small(a);
            const Dx v = quotientDx(u, add(u, {1.0L, 0.0L}));
            const Dx w = add(u, v);
            return 0.5L * w.hi + 0.5L * w.lo;
        }
        const Dx u = expm1Small(2.0L * a);
        const Dx t = quotientDx(u, add(u, {2.0L, 0.0L}));
        return t.hi + t.lo;
    }
    if (fn == 't' && a > 40.0L) return 1.0L;  // 1 - 2e^-2a rounds to 1
    if (a > 11400.0L) return __builtin_infl();  // e^a beyond the range
    int k;
    const Dx e = expParts(a, k);
    if (!(ldexpl(e.hi, k) < __builtin_infl())) return __builtin_infl();
    const Dx ep = scaled(e, k);
    const Dx em = scaled(quotientDx({1.0L, 0.0L}, e), -k);
    if (fn == 't') {
        const Dx t = quotientDx(add(ep, neg(em)), add(ep, em));
        return t.hi + t.lo;
    }
    const Dx w = fn == 's' ? add(ep, neg(em)) : add(ep, em);
    return 0.5L * w.hi + 0.5L * w.lo;
}

inline Dx mul(Dx a, Dx b) {
    const Dx p = twoProd(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + a.hi * b.lo + a.lo * b.hi);
}
// sqrt(d) for d >= 0 as hi + lo.
Dx sqrtDx(Dx d) {
    const ld s = sqrtl(d.hi);
    if (s == 0.0L) return {0.0L, 0.0L};
    const Dx e = twoProd(s, s);
    return fastTwoSum(s, ((d.hi - e.hi) - e.lo + d.lo) / (2.0L * s));
}

constexpr Dx kHalfPiX = {0xc90fdaa22168c235p-63L, -0xece675d1fc8f8cbbp-129L};
constexpr Dx kPiX = {0xc90fdaa22168c235p-62L, -0xece675d1fc8f8cbbp-128L};
constexpr Dx kRadToDegX = {0xe52ee0d31e0fbdc3p-58L, 0xa97537f40d257d73p-126L};

// atan(y) for finite y = hi + lo: 1/y above 1, then atan(j/8) from a table
// plus the series of atan u, u = (y - j/8)/(1 + y j/8), |u| <= 1/16.
Dx atanKernel(Dx y) {
    static constexpr Dx kAtanEighths[9] = {
        {0.0L, 0.0L},
        {0xfeadd4d5617b6e33p-67L, -0xdda19d8305ddc422p-133L},
        {0xfadbafc96406eb15p-66L, 0xdb8f3debef442fcbp-131L},
        {0xb7b0ca0f26f78474p-65L, -0xeab9bdba460376fap-130L},
        {0xed63382b0dda7b45p-65L, 0xdfc88bd978751a07p-130L},
        {0x8f005d5ef7f59f9bp-64L, 0xb906bc2ccb886e8fp-129L},
        {0xa4bc7d1934f70924p-64L, 0xcd43f9522bed64f7p-131L},
        {0xb8053e2bc2319e74p-64L, -0xd3496ab7bd6eef0bp-130L},
        {0xc90fdaa22168c235p-64L, -0xece675d1fc8f8cbbp-130L},
    };
    const bool negative = y.hi < 0;
    if (negative) y = neg(y);
    if (y.hi > 0x1p70L) {  // pi/2 - 1/y to the last bit (and no overflow in the splitting)
        const Dx r = add(kHalfPiX, {-1.0L / y.hi, 0.0L});
        return negative ? neg(r) : r;
    }
    const bool inverted = y.hi > 1.0L;
    if (inverted) y = quotientDx({1.0L, 0.0L}, y);
    const int j = static_cast<int>(rintX(y.hi * 8.0L));  // 0..8
    const ld c = j / 8.0L;
    const Dx yc = twoProd(y.hi, c);
    const Dx den = add({1.0L, 0.0L}, {yc.hi, yc.lo + y.lo * c});
    const Dx u = quotientDx(add(y, {-c, 0.0L}), den);
    // atan u = u + u^3 (-1/3 + u^2/5 - ... - u^16/19)
    const ld z = u.hi * u.hi;
    static constexpr ld kAlternating[] = {  // -1/19, 1/17, ..., 1/5, -1/3
        -1.0L / 19, 1.0L / 17, -1.0L / 15, 1.0L / 13, -1.0L / 11, 1.0L / 9, -1.0L / 7, 1.0L / 5, -1.0L / 3};
    ld p = kAlternating[0];
    for (int i = 1; i < 9; ++i) p = p * z + kAlternating[i];
    Dx r = add(kAtanEighths[j], fastTwoSum(u.hi, u.lo + u.hi * z * p));
    if (inverted) r = add(kHalfPiX, neg(r));
    return negative ? neg(r) : r;
}

// ln x for x = hi + lo, hi > 0 finite, as hi + lo: x = 2^k m with m within
// sqrt(1/2)..sqrt(2), ln m = 2 atanh(s) with s = (m - 1)/(m + 1) carried as
// hi + lo (m - 1 is exact), then k ln 2 + ln m with ln 2 to 128 bits.
Dx logKernel(Dx x) {
    int k;
    ld m = frexpl(x.hi, &k);  // 0.5 <= m < 1
    ld ml = ldexpl(x.lo, -k);
    if (m < 0.707106781186547524400844362104849039L) {
        m *= 2.0L;
        ml *= 2.0L;
        --k;
    }
    const Dx num = twoSum(m - 1.0L, ml);
    const Dx den = add(twoSum(m, 1.0L), {ml, 0.0L});
    const Dx sq = quotientDx(num, den);
    const ld sh = sq.hi;
    // 2 s^3/3 + 2 s^5/5 + ... + 2 s^31/31; s^2 <= 0.0295
    const ld z = sh * sh;
    static constexpr ld kTwoOverOdd[] = {  // 2/31, 2/29, ..., 2/3
        2.0L / 31, 2.0L / 29, 2.0L / 27, 2.0L / 25, 2.0L / 23, 2.0L / 21, 2.0L / 19, 2.0L / 17,
        2.0L / 15, 2.0L / 13, 2.0L / 11, 2.0L / 9,  2.0L / 7,  2.0L / 5,  2.0L / 3};
    ld r = kTwoOverOdd[0];
    for (int i = 1; i < 15; ++i) r = r * z + kTwoOverOdd[i];
    const ld tail = sh * z * r;
    const ld kf = static_cast<ld>(k);
    const Dx a = twoSum(kf * 0xb17217f7d1cf0000p-64L, 2.0L * sh);  // k ln2 (high part exact)
    return fastTwoSum(a.hi, a.lo + kf * 0xf35793c7673007e6p-113L + 2.0L * sq.lo + tail);
}
inline Dx logKernel(ld x) { return logKernel(Dx{x, 0.0L}); }

constexpr Dx kLn2X = {0xb17217f7d1cf79acp-64L, -0xd871319ff0342543p-130L};

// ln(1 + w) for w = hi + lo, |w| >= 2^-40 and w > -1/2: 1 + w as hi + lo
// loses nothing that counts at that size.
Dx log1pKernel(Dx w) {
    const Dx one = twoSum(1.0L, w.hi);
    return logKernel(fastTwoSum(one.hi, one.lo + w.lo));
}

// has, hac, hat of x, as hi + lo. Where the logarithm's argument comes close
// to 1 the same value is taken as ln(1 + w) with w formed without
// cancellation; beyond 2^40 the square is left out (ln 2x); below 2^-40 the
// first two terms of the series are the value.
Dx inverseHyperbolicKernel(uint8_t fn, ld x) {
    const ld a = fabsl(x);
    Dx v;
    if (fn == 's') {
        if (a < 0x1p-40L) v = {a, -a * a * a / 6.0L};
        else if (a < 1.0L) {
            const Dx a2 = twoProd(a, a);
            const Dx root = sqrtDx(add({1.0L, 0.0L}, a2));
            v = log1pKernel(add({a, 0.0L}, quotientDx(a2, add({1.0L, 0.0L}, root))));
        } else if (a < 0x1p40L) {
            const Dx a2 = twoProd(a, a);
            v = logKernel(add({a, 0.0L}, sqrtDx(add(a2, {1.0L, 0.0L}))));
        } else {
            v = add(logKernel(a), kLn2X);
        }
        return x < 0 ? neg(v) : v;
    }
    if (fn == 'c') {
        if (x < 2.0L) {
            const ld t = x - 1.0L;  // exact
            if (t == 0.0L) return {0.0L, 0.0L};
            const Dx t2 = twoProd(t, t);
            return log1pKernel(add({t, 0.0L}, sqrtDx(add({2.0L * t, 0.0L}, t2))));
        }
        if (x < 0x1p40L) {
            const Dx x2 = twoProd(x, x);
            return logKernel(add({x, 0.0L}, sqrtDx(add(x2, {-1.0L, 0.0L}))));
        }
        return add(logKernel(x), kLn2X);
    }
    // 't', |x| < 1
    if (a < 0x1p-40L) return {x, x * x * x / 3.0L};
    const Dx oneMinus = twoSum(1.0L, -x);
    if (a < 0.5L) v = log1pKernel(quotientDx({2.0L * x, 0.0L}, oneMinus));
    else v = logKernel(quotientDx(twoSum(1.0L, x), oneMinus));
    return {0.5L * v.hi, 0.5L * v.lo};
}

// "le", "lb" and the common logarithm, rounded once.
ld logarithmOf(uint8_t fn, ld x) {
    const Dx l = logKernel(x);
    if (fn == 'e') return l.hi + l.lo;
    const ld ch = fn == 'b' ? 0xb8aa3b295c17f0bcp-63L : 0xde5bd8a937287195p-65L;   // 1/ln 2, 1/ln 10
    const ld cl = fn == 'b' ? -0x82f0025f2dc582eep-128L : 0xd56eaabeb4cf70c9p-131L;
    const Dx q = twoProd(l.hi, ch);
    return q.hi + (q.lo + l.hi * cl + l.lo * ch);
}

// sin, cos or tan of x radians: reduced by pi/2 in four parts of 40 bits
// (so that k times each is exact) for |x| < 2^20; the binary128 functions for
// larger arguments and for the few whose remainder comes too close to 0.
ld trigRadians(uint8_t fn, ld x) {
    if (!(fabsl(x) < __builtin_infl())) return x - x;  // NaN
    if (fabsl(x) <= 0.78L) {
        if (fabsl(x) < 0x1p-8000L) return fn == 'c' ? 1.0L : x;  // to the last bit
        return trigQuarter(fn, 0, x, 0.0L);
    }
    if (fabsl(x) < 0x1p20L) {
        const ld kf = rintX(x * 0.636619772367581343075535053490057448L);  // 2/pi
        const ld r1 = x - kf * 0xc90fdaa221000000p-63L;                     // exact
        const Dx r2 = twoSum(r1, -(kf * 0xd18469898c000000p-104L));
        const ld lo = r2.lo - kf * 0xc51701b839000000p-144L - kf * 0xa252049c11000000p-184L;
        const Dx r = fastTwoSum(r2.hi, lo);
        if (fabsl(r.hi) > 0x1p-40L) {
            const int k = static_cast<int>(static_cast<int64_t>(kf) & 3);
            return trigQuarter(fn, k, r.hi, r.lo);
        }
    }
    const q128 xq = toQ(x);
    return toX(fn == 's' ? sinq(xq) : fn == 'c' ? cosq(xq) : tanq(xq));
}

}  // namespace

ld trig(uint8_t fn, bool degrees, ld x) {
    if (degrees) return trigDegrees(fn, x);
    return trigRadians(fn, x);
}

// 56 outside -1..1 for arcsine and arccosine. The arctangent formulas are
// evaluated in double-extended arithmetic with 1 - x^2 held exactly, so they
// do not cancel near ±1; degree results are converted before the one
// rounding. The radian arctangent stays the x87's.
int inverseTrig(uint8_t fn, bool degrees, ld x, ld& r) {
    if (fn != 't' && fn != 's' && fn != 'c') return 1;
    if (fn != 't' && fabsl(x) > 1.0L) return 56;
    if (fn == 't' && !degrees) {
        r = atanl(x);
        return 0;
    }
    if (x != x) {  // NaN stays NaN
        r = x;
        return 0;
    }
    Dx v;
    // sqrt(1 - x^2) from 1 - x^2 held exactly as hi + lo: nothing cancels
    Dx root = {0.0L, 0.0L};
    if (fn != 't') {
        const Dx sq = twoProd(x, x);
        const Dx h = twoSum(1.0L, -sq.hi);
        root = sqrtDx(fastTwoSum(h.hi, h.lo - sq.lo));
    }
    if (fn == 't') v = atanKernel({x, 0.0L});
    else if (fn == 's') {
        if (x == 1.0L || x == -1.0L) v = x > 0 ? kHalfPiX : neg(kHalfPiX);
        else v = atanKernel(quotientDx({x, 0.0L}, root));
    } else {
        if (x == 0.0L) v = kHalfPiX;
        else {
            const Dx a = atanKernel(quotientDx(root, {fabsl(x), 0.0L}));
            v = x > 0 ? a : add(kPiX, neg(a));
        }
    }
    if (degrees) v = mul(v, kRadToDegX);
    r = v.hi + v.lo;
    return 0;
}

// From e^x and e^-x, except below |x| = 1, where their difference cancels
// and the binary128 function is used instead; both in binary128. Degrees are
// converted with one rounding.
int hyperbolic(uint8_t fn, bool degrees, ld x, ld& r) {
    if (degrees) x = fabsl(x) < 0x1p16000L ? radiansX(x) : x * 0x8efa351294e9c8aep-69L;
    if (x >= 11356.0L) return 50;
    if (x != x) {
        r = x;
        return 0;
    }
    const ld v = hyperbolicKernel(fn, fabsl(x));
    r = fn != 'c' && x < 0 ? -v : v;
    return 0;
}

// 51 below 1 for hac, 52 for hat where x^2 >= 1.
int inverseHyperbolic(uint8_t fn, bool degrees, ld x, ld& r) {
    if (fn != 's' && fn != 'c' && fn != 't') return 1;
    if (fn == 'c' && x < 1.0L) return 51;
    if (fn == 't' && x * x >= 1.0L) return 52;
    if (!(fabsl(x) < __builtin_infl())) {  // NaN, and has of an infinity
        r = x;
        return 0;
    }
    Dx v = inverseHyperbolicKernel(fn, x);
    if (degrees) v = mul(v, kRadToDegX);
    r = v.hi + v.lo;
    return 0;
}

int logarithm(uint8_t fn, ld x, ld& r) {
    if (x == 0.0L) return 10;
    if (x < 0.0L) return 11;
    r = x < __builtin_infl() ? logarithmOf(fn, x) : x;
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

namespace {

// 5^n (n >= 0) as hi + lo: exact up to 5^27, beyond it a product of the
// powers 5^(2^i), each to 128 bits: within 2^-120 of the value. Powers of
// ten are 5^n 2^n, the power of two applied exactly, so that no intermediate
// value leaves the range where products can be split.
Dx pow5(int n) {
    if (n <= 27) {
        ld p = 1.0L;
        for (int k = 0; k < n; ++k) p *= 5.0L;
        return {p, 0.0L};
    }
    static constexpr Dx kSquares[13] = {
        {0xa000000000000000p-61L, 0.0L},  // 5^1
        {0xc800000000000000p-59L, 0.0L},  // 5^2
        {0x9c40000000000000p-54L, 0.0L},  // 5^4
        {0xbebc200000000000p-45L, 0.0L},  // 5^8
        {0x8e1bc9bf04000000p-26L, 0.0L},  // 5^16
        {0x9dc5ada82b70b59ep+11L, -0xfe00000000000000p-57L},  // 5^32
        {0xc2781f49ffcfa6d5p+85L, 0xf2fdadc71dac97edp+19L},  // 5^64
        {0x93ba47c980e98ce0p+234L, -0xe643324f253bfb24p+168L},  // 5^128
        {0xaa7eebfb9df9de8ep+531L, -0x8911bf919c045522p+465L},  // 5^256
        {0xe319a0aea60e91c7p+1125L, -0xce6a8ead0ebe9c1ep+1059L},  // 5^512
        {0xc976758681750c17p+2314L, 0xca1a7a51e316a19dp+2249L},  // 5^1024
        {0x9e8b3b5dc53d5de5p+4692L, -0xb165ae639aca635bp+4627L},  // 5^2048
        {0xc46052028a20979bp+9447L, -0xdacfab01fed6d5b6p+9381L},  // 5^4096
    };
    Dx p = {1.0L, 0.0L};
    for (int i = 0; i < 13; ++i)
        if (n & (1 << i)) p = mul(p, kSquares[i]);
    return p;
}

// a / 10^k (a > 0 finite) as hi + lo, for |k| <= 4950.
Dx overPow10(ld a, int k) {
    const ld a2 = ldexpl(a, -k);  // exact: a / 2^k stays within 5^-4950..5^4950
    if (k >= 0) return quotientDx({a2, 0.0L}, pow5(k));
    return mul({a2, 0.0L}, pow5(-k));
}

// floor(log10(a)) for finite a > 0, checked against exact powers of ten.
int exactFloorLog10(ld a) {
    int e = floorLog10(a);
    const Dx q = overPow10(a, e);  // a / 10^e, 1 <= q < 10 when e is right
    if (q.hi < 1.0L || (q.hi == 1.0L && q.lo < 0)) --e;
    else if (q.hi > 10.0L || (q.hi == 10.0L && q.lo >= 0)) ++e;
    return e;
}

}  // namespace

// The decimal of `digits` significant digits is found from |x| / 10^k held
// as hi + lo to 2^-120 (exactly where a halfway case can occur at all); that
// decimal is then converted with one rounding to the nearest extended value.
int significant(bool halvesToEven, int digits, ld x, ld& r, int& e) {
    r = x;
    ld a = fabsl(x);
    e = x == 0.0L ? 0 : floorLog10(a);
    if (x == 0.0L || !(a < __builtin_infl())) return 0;
    e = exactFloorLog10(a);
    int64_t un = static_cast<int64_t>(e) - digits + 1;
    if (!p10ok(un)) return 100;
    const int k = static_cast<int>(un);
    const Dx q = overPow10(a, k);  // below 10^18 + 1
    ld w = truncX(q.hi);
    ld frac = (q.hi - w) + q.lo;
    if (frac < 0) {
        w -= 1.0L;
        frac += 1.0L;
    }
    if (frac > 0.5L || (frac == 0.5L && (!halvesToEven || fmodl(w, 2.0L) != 0))) w += 1.0L;
    // w 10^k = (w 5^k) 2^k, rounded once
    const Dx v = k >= 0 ? mul({w, 0.0L}, pow5(k)) : quotientDx({w, 0.0L}, pow5(-k));
    const ld m = ldexpl(v.hi + v.lo, k);
    r = x < 0 ? -m : m;
    return 0;
}

}  // namespace kroe
