// The function letters that transform X, the rounding helper N45Tr, the
// split of X into digit groups, the hyperbolic functions, the binary text
// and the date command. Every function works on the double X; a result that
// is not finite is a run-time fault and leaves X as it was.
#include "interp/functions.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/cp932.h"
#include "common/numfmt.h"
#include "common/rounding.h"
#include "interp/interp.h"
#include "interp/literals.h"

namespace zevra {

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kE = 2.7182818284590455;
constexpr double kRadian = 180 / kPi;  // radians to degrees
// The arccosine of a negative value is taken from this slightly raised π.
constexpr double kAcosPi = 3.14159265358979 + 3.2E-15;
// π/180 and 180/π in extended precision, for the conversions that must not
// lose the last bits of a double.
constexpr long double kDegreeX = 0x8efa351294e9c8aep-69L;
constexpr long double kRadianX = 0xe52ee0d31e0fbdc3p-58L;

bool isDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }

[[noreturn]] void fault(Interp& in, int number, const char* proc) {
    in.err.ErProc = QString::fromLatin1(proc);
    throwFault(number);
}

// NaN comes from an argument outside the function's domain, infinity from
// an overflow.
double checked(Interp& in, double v, const char* proc) {
    if (std::isnan(v)) fault(in, 5, proc);
    if (std::isinf(v)) fault(in, 6, proc);
    return v;
}

void failFX(Interp& in, const QString& text) { in.fail(text, ErrKind::ErMsg, "FX"); }

// The function letter at PgPt is one again when it is met next.
void keepFunction(Interp& in) {
    OperandCache::Entry e;
    e.kind = OperandCache::Kind::Function;
    e.pos1 = e.end1 = in.run.PgPt;
    e.sub = in.run.PgCh.unicode();
    in.operands.put(in.run.PgLen, e);
}

// Takes the next character when it is `c`.
bool takeNext(Interp& in, QChar c) {
    if (in.next() != c) return false;
    ++in.run.PgPt;
    return true;
}

// v × 10^n. The power is applied in two steps when it alone would leave the
// double range, as it does for the smallest (subnormal) values.
double timesPow10(double v, int n) {
    if (n > 300) {
        v *= 1e300;
        n -= 300;
    } else if (n < -300) {
        v /= 1e300;
        n += 300;
    }
    return n >= 0 ? v * pow10i(n) : v / pow10i(-n);
}

// N45Tr's rounding without the digit-count check.
double roundDigits(double v, int p) {
    if (v == 0 || !std::isfinite(v)) return v;
    const int k = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int shift = k - p + 1;
    if (shift >= -300) return roundSignificant(v, p);
    const double c = timesPow10(v, -shift);
    double f = std::trunc(c);
    if (std::fabs(c - f) >= 0.5) f += c < 0 ? -1 : 1;
    return timesPow10(f, shift);
}

double round15(Interp& in, double v, const char* proc) {
    return checked(in, roundDigits(checked(in, v, proc), 15), proc);
}

// sin, cos or tan of x degrees. The remainder modulo 360 and the choice of
// the quarter turn are exact, so multiples of 90 degrees give exact values
// (the poles of tan an overflow); the rest is converted within ±45 degrees
// and evaluated in extended precision, then rounded once to a double.
double trigDegrees(char fn, double x) {
    if (!std::isfinite(x)) return std::nan("");
    const double r = std::fmod(x, 360.0);                        // exact
    const int n = static_cast<int>(std::nearbyint(r / 90.0));    // -4..4
    const double d = r - 90.0 * n;                               // exact, |d| <= 45
    const int k = ((n % 4) + 4) % 4;
    if (d == 0) {
        if (fn == 's') return k == 1 ? 1 : k == 3 ? -1 : 0;
        if (fn == 'c') return k == 0 ? 1 : k == 2 ? -1 : 0;
        if (k % 2 == 0) return 0;
        return k == 1 ? HUGE_VAL : -HUGE_VAL;
    }
    const long double a = static_cast<long double>(d) * kDegreeX;
    long double v;
    if (fn == 's') v = k == 0 ? sinl(a) : k == 1 ? cosl(a) : k == 2 ? -sinl(a) : -cosl(a);
    else if (fn == 'c') v = k == 0 ? cosl(a) : k == 1 ? -sinl(a) : k == 2 ? -cosl(a) : sinl(a);
    else v = k % 2 == 0 ? tanl(a) : -1 / tanl(a);
    return static_cast<double>(v);
}

void trig(Interp& in, char fn, double (*f)(double)) {
    const double a = in.b.X();
    const double r = takeNext(in, 'd') ? trigDegrees(fn, a) : f(a);
    in.b.X() = checked(in, r, "FX");
}

void tangent(Interp& in) {
    const double x = in.b.X();
    if (takeNext(in, 'g')) {
        // Near an odd multiple of π/2 the tangent is taken as 0.
        const double k = std::trunc(x / kHalfPi);
        in.b.X() = std::fabs(x - k * kHalfPi) > 1.57 ? 0 : checked(in, std::tan(x), "FX");
        return;
    }
    trig(in, 't', static_cast<double (*)(double)>(std::tan));
}

void inverseTrig(Interp& in) {
    const double x = in.b.X();
    const QChar c = in.next();
    // From |x| = 1/2 on, 1 - x² cancels: the same value comes from the
    // extended-precision function there.
    const bool nearOne = std::fabs(x) >= 0.5;
    double r;
    if (c == 't') {
        r = std::atan(x);
    } else if (c == 's') {
        r = x == 1 || x == -1 ? x * kHalfPi
            : nearOne         ? static_cast<double>(asinl(x))
                              : std::atan(x / std::sqrt(1 - x * x));
    } else if (c == 'c') {
        if (x == 0) {
            r = kHalfPi;
        } else {
            const double a = nearOne ? static_cast<double>(acosl(std::fabs(x)))
                                     : std::atan(std::sqrt(1 / (x * x) - 1));
            r = x > 0 ? a : kAcosPi - a;
        }
    } else {
        failFX(in, "a_");
        return;
    }
    ++in.run.PgPt;
    r = checked(in, r, "FX");
    if (takeNext(in, 'd')) {
        // in degrees from the extended value, rounded once
        const long double e = c == 't' ? atanl(x) : c == 's' ? asinl(x) : acosl(x);
        r = static_cast<double>(e * kRadianX);
    }
    in.b.X() = round15(in, r, "FX");
}

void logarithm(Interp& in) {
    const double x = in.b.X();
    if (x == 0) {
        failFX(in, "log[0]");
        return;
    }
    if (x < 0) {
        failFX(in, "log[-]");
        return;
    }
    double r;
    if (in.pastEnd(in.run.PgPt + 1)) {
        r = std::log10(x);
    } else {
        const QChar c = in.next();
        if (c == 'e')
            r = std::log(x);
        else if (c == 'a')
            r = std::log10(x);
        else if (c == 'b')
            r = std::log2(x);
        else {
            failFX(in, "l_");
            return;
        }
        ++in.run.PgPt;
    }
    in.b.X() = round15(in, r, "FX");
}

// 10^n in binary128: exact up to 10^48, within a few units of its last
// place beyond (far below the last bit of a double).
__float128 pow10q(int n) {
    if (n < 0) return 1 / pow10q(-n);
    __float128 p = 1;
    __float128 big = 1;
    for (int k = 0; k < 48; ++k) big *= 10;
    while (n > 48) {
        p *= big;
        n -= 48;
    }
    for (int k = 0; k < n; ++k) p *= 10;
    return p;
}

// x rounded to n significant digits (halves to even or away from zero), as
// the double nearest to that decimal. The decimal is found from |x| / 10^k
// in binary128, which holds it exactly or far from every halfway case, and
// converted with one rounding.
double nearestDecimal(double x, int n, bool halvesToEven) {
    const double a = std::fabs(x);
    if (a == 0 || !std::isfinite(a)) return x;
    const __float128 aq = a;
    int e = static_cast<int>(std::floor(std::log10(a)));
    if (aq < pow10q(e)) --e;
    else if (aq >= pow10q(e + 1)) ++e;
    const int k = e - n + 1;
    const __float128 scaled = k >= 0 ? aq / pow10q(k) : aq * pow10q(-k);
    uint64_t m = static_cast<uint64_t>(scaled);  // below 10^15: exact, toward zero
    const __float128 frac = scaled - static_cast<__float128>(m);
    const __float128 half = 0.5;
    if (frac > half || (frac == half && (!halvesToEven || (m & 1)))) ++m;
    const __float128 mq = static_cast<__float128>(m);
    return std::copysign(static_cast<double>(k >= 0 ? mq * pow10q(k) : mq / pow10q(-k)), x);
}

// "Q" n (halves to even) and "q" n (halves away from zero); n is one
// character, "1".."9" and "A".."E" for 1..14.
void significantDigits(Interp& in, bool halvesToEven) {
    if (in.pastEnd(in.run.PgPt + 1)) return;
    const QChar c = in.at(++in.run.PgPt);
    const double x = in.b.X();
    if (c == ' ' || x == 0) return;
    const int code = c.unicode();
    const int n = code <= 57 ? code - 48 : code - 55;
    if (n < 1 || n > 14) return;
    in.b.X() = checked(in, nearestDecimal(x, n, halvesToEven), "FX");
}

void power(Interp& in) {
    const QChar c = in.next();
    double exponent;
    if (c == '+' || c == '-' || isDigit(c)) {
        if (!NmbrTr(in, 1, 2)) return;
        exponent = in.run.NmbrVal;
    } else if (c == 'X' || c == 'N' || c == 'M') {
        ++in.run.PgPt;
        if (!NmbrTr(in, 1, 2)) {
            endIfEndCommand(in);  // "^NE": the end command instead of an index
            return;
        }
        const double index = roundHalfEven(in.run.NmbrVal);
        const int bound = c == 'X' ? kro::kMaxX : c == 'N' ? kro::kMaxN : kro::kMaxM;
        if (index < 0 || index > bound) {
            in.fail("^", c == 'X' ? ErrKind::XEr : c == 'N' ? ErrKind::NEr : ErrKind::MEr, "FX");
            return;
        }
        const int i = static_cast<int>(index);
        exponent = c == 'X' ? in.b.XMem[i] : c == 'N' ? in.b.NMem[i] : in.b.MMem[i];
    } else {
        const bool end = in.pastEnd(in.run.PgPt + 1);
        failFX(in, QStringLiteral("^_   ") + (end ? QString() : QString(c)) + " [" +
                       (end ? QString() : cp932Hex(c)) + "]");
        return;
    }
    in.b.X() = checked(in, std::pow(std::fabs(in.b.X()), exponent), "FX");
    endIfEndCommand(in);
}

// ">" and ">>" split X into LReg[2] (the leading digits), LReg[3] (the
// digits after them) and LReg[4] (the decimal exponent); ">A", ">B", ">C"
// and ">X" read them back.
void split(Interp& in) {
    auto& L = in.b.LReg;
    const QChar c = in.next();
    if (c == 'A' || c == 'B' || c == 'C') {
        ++in.run.PgPt;
        in.pushY();
        in.b.LX() = L[c == 'A' ? kro::kSplitLead : c == 'B' ? kro::kSplitNext : kro::kSplitExp];
        in.b.X() = in.b.LX();
        return;
    }
    if (c == 'X') {
        ++in.run.PgPt;
        in.pushY();
        in.b.X() = in.b.LX();
        return;
    }
    const bool digitsOnly = c == '>';
    if (digitsOnly) ++in.run.PgPt;
    const double x = in.b.X();
    int exponent = x == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(x))));
    if (!digitsOnly && inInt32(x)) {
        in.b.LX() = static_cast<int32_t>(roundHalfEven(x));
        L[kro::kSplitLead] = in.b.LX();
        L[kro::kSplitNext] = 0;
        L[kro::kSplitExp] = std::max(0, exponent);
    } else {
        const double v = roundDigits(timesPow10(x, -exponent) * 1e8, 15);
        double lead = std::trunc(v);
        const double w = roundDigits((v - lead) * 1e9, 6);
        // 9.999999999... rounds up to ten digits: one digit more in the
        // exponent instead.
        if (std::fabs(lead) >= 1e9) {
            lead = std::copysign(1e8, lead);
            ++exponent;
        }
        in.b.LX() = static_cast<int32_t>(lead);
        L[kro::kSplitLead] = in.b.LX();
        L[kro::kSplitNext] = static_cast<int32_t>(roundHalfEven(w));
        L[kro::kSplitExp] = exponent;
    }
    in.pushY();
    in.b.X() = L[kro::kSplitExp];
}

void factorial(Interp& in) {
    double& x = in.b.X();
    x = std::trunc(x);
    if (x > 170) {
        failFX(in, QStringLiteral("範囲外   X!   X ≦ 170"));
        return;
    }
    if (x < 0) {
        failFX(in, QStringLiteral("範囲外   X!   0 < X"));
        return;
    }
    double f = 1;
    for (double i = x; i >= 2; --i) f *= i;
    x = f;
}
}  // namespace

void FX(Interp& in) {
    RunState& r = in.run;
    double& x = in.b.X();
    r.FXTr = 1;
    switch (r.PgCh.unicode()) {
        case '|': x = std::fabs(x); return;
        case '~': x = -x; return;
        case 'D':
            x = checked(in, x * x, "FX");
            keepFunction(in);
            return;
        case 'd':
            if (x == 0) {
                failFX(in, QStringLiteral("1÷0"));
                return;
            }
            x = checked(in, 1 / x, "FX");
            keepFunction(in);
            return;
        case 'r':
            if (x < 0) {
                failFX(in, QStringLiteral("√[-]"));
                return;
            }
            x = std::sqrt(x);
            return;
        case 'A':
            if (std::fabs(x) > 308) {
                failFX(in, QStringLiteral("範囲外   X A  |X| ≦ 308"));
                return;
            }
            x = checked(in, pow10i(static_cast<int>(roundHalfEven(x))), "FX");
            return;
        case 'B':
            if (std::fabs(x) > 1023) {
                failFX(in, QStringLiteral("範囲外   X B  |X| ≦ 1023"));
                return;
            }
            x = std::ldexp(1.0, static_cast<int>(std::trunc(x)));
            takeNext(in, 'f');
            return;
        case 's': trig(in, 's', static_cast<double (*)(double)>(std::sin)); return;
        case 'c': trig(in, 'c', static_cast<double (*)(double)>(std::cos)); return;
        case 't': tangent(in); return;
        case 'a': inverseTrig(in); return;
        case 'e':
            in.pushY();
            x = kE;
            return;
        case 'p':
            in.pushY();
            x = kPi;
            return;
        case 'I':
            x = std::trunc(x);
            if (inInt32(x)) in.b.LX() = static_cast<int32_t>(x);
            return;
        case 'F':
            x -= std::trunc(x);
            if (takeNext(in, 'q'))
                x = roundHalfEven(x * 1e9) / 1e9;
            else
                takeNext(in, 'f');
            return;
        case 'l': logarithm(in); return;
        case 'Q': significantDigits(in, true); return;
        case 'q': significantDigits(in, false); return;
        case '^': power(in); return;
        case '>': split(in); return;
        case '!': factorial(in); return;
        default: r.FXTr = 0; return;
    }
}

void HyprFn(Interp& in) {
    const QChar f = in.run.PgCh;
    double x = in.b.X();
    if (f == 'a') {
        const QChar g = in.next();
        double r;
        // The logarithmic formulas, except where the logarithm's argument
        // comes close to 1 (|x| < 1 for has, x < 2 for hac, |x| < 1/2 for hat)
        // and where x² would overflow: there the extended-precision function.
        constexpr double kSquareBound = 1e150;
        if (g == 's') {
            // Evaluated on |x| and given x's sign: the same value for x >= 0,
            // and no cancellation to ln(0) for large negative x.
            const double a = std::fabs(x);
            r = std::copysign(a >= 1 && a < kSquareBound ? std::log(a + std::sqrt(a * a + 1))
                                                         : static_cast<double>(asinhl(a)),
                              x);
        } else if (g == 'c') {
            if (x < 1) {
                in.fail("hac  x(" + fmtG(x) + ") < 1", ErrKind::ErMsg, "HyprFn");
                return;
            }
            r = x >= 2 && x < kSquareBound ? std::log(x + std::sqrt(x * x - 1)) : static_cast<double>(acoshl(x));
        } else if (g == 't') {
            if (x * x >= 1) {
                in.fail("hat  x^2 (" + fmtG(x) + QStringLiteral(") ≧ 1"), ErrKind::ErMsg, "HyprFn");
                return;
            }
            r = std::fabs(x) >= 0.5 ? std::log((1 + x) / (1 - x)) / 2 : static_cast<double>(atanhl(x));
        } else {
            in.fail("a_", ErrKind::ErMsg, "HyprFn");
            return;
        }
        ++in.run.PgPt;
        r = checked(in, r, "HyprFn");
        if (takeNext(in, 'd')) r *= kRadian;
        in.b.X() = round15(in, r, "HyprFn");
        return;
    }
    if (takeNext(in, 'd')) x = static_cast<double>(x * kDegreeX);
    if (x > 709.7) {
        in.fail(QStringLiteral("h") + f + "  x(" + fmtG(x) + ") > 709.7", ErrKind::ErMsg, "HyprFn");
        return;
    }
    // From e^x and e^-x, except below |x| = 1 where their difference cancels.
    if (f != 'c' && std::fabs(x) < 1) {
        in.b.X() = round15(in, static_cast<double>(f == 's' ? sinhl(x) : tanhl(x)), "HyprFn");
        return;
    }
    const double ep = std::exp(x), em = checked(in, std::exp(-x), "HyprFn");
    const double r = f == 's' ? (ep - em) / 2 : f == 'c' ? (ep + em) / 2 : (ep - em) / (ep + em);
    in.b.X() = round15(in, r, "HyprFn");
}

void DateTr(Interp& in) {
    const QDateTime now = QDateTime::currentDateTime();
    int value;
    switch (in.next().unicode()) {
        case 's': value = now.time().second(); break;
        case 'm': value = now.time().minute(); break;
        case 'h': value = now.time().hour(); break;
        case 'W': value = now.date().dayOfWeek() % 7 + 1; break;  // 1 Sunday .. 7 Saturday
        case 'D': value = now.date().day(); break;
        case 'M': value = now.date().month(); break;
        case 'Y': value = now.date().year(); break;
        default: in.fail("$_", ErrKind::ErMsg, "DateTr"); return;
    }
    ++in.run.PgPt;
    in.run.NmbrInt = value;
    in.b.LX() = value;
    in.pushY();
    in.b.X() = value;
}

std::optional<double> N45Tr(Interp& in, double v, int p) {
    if (v == 0) return v;
    if (p >= 16) {
        in.fail(kFifteenDigits, ErrKind::ErMsg, "N45Tr");
        return std::nullopt;
    }
    return roundDigits(v, p);
}

bool ABinTr(Interp& in) {
    const double v = in.run.NmbrVal;
    if (!inInt32(v)) {
        in.fail("X @b", ErrKind::TmpMEr, "ABinTr");
        return false;
    }
    const auto pattern = static_cast<uint32_t>(static_cast<int32_t>(std::trunc(v)));
    const QString hex = QString::number(pattern, 16).toUpper();
    QString bits;
    bits.reserve(hex.size() * 4);
    for (QChar h : hex) {
        const int d = h.digitValue() >= 0 ? h.digitValue() : h.unicode() - 'A' + 10;
        for (int bit = 3; bit >= 0; --bit) bits += (d >> bit) & 1 ? QChar('1') : QChar('0');
    }
    in.run.scratch = bits;
    return true;
}

}  // namespace zevra
