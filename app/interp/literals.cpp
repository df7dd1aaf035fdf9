// Number literals: decimal, negative, fraction, hexadecimal and binary, and
// the decimal number scanner shared by every command with a numeric operand.
#include "interp/literals.h"

#include <cmath>

#include "common/chars.h"
#include "common/decimal.h"
#include "common/rounding.h"
#include "interp/interp.h"

namespace zevra {

namespace {

bool scanFailed(Interp& in, int mode, const QString& text) {
    if (mode == 0)
        in.host.setLabel(2, text);
    else if (mode >= 2)
        in.fail(text, ErrKind::ErMsg, "NmbrTr");
    return false;
}

// The exponent range test of a number text "m E e".
bool exponentInRange(const QString& text) {
    const qsizetype e = text.indexOf('E');
    if (e < 0 || e == text.size() - 1) return true;
    const double m = std::fabs(decimalValue(text.left(e)));
    const double exponent = decimalValue(text.mid(e + 1));
    if (exponent > -308 && exponent < 308) return true;
    if (exponent == -308) return m >= 2.23;
    if (exponent == 308) return m <= 1.79;
    return false;
}
}  // namespace

namespace {
// The number text at `start` (blanks passed), scanned in full.
__attribute__((noinline)) bool scanNumberText(Interp& in, int start, int mode) {
    RunState& r = in.run;
    const QChar first = in.at(start);
    if (mode == 3) {
        if (!isDigit(first)) return scanFailed(in, mode, kNotANumber);
    } else if (first == QChar('E')) {
        r.EEnd = 1;
        return false;
    } else if (!isDigit(first) && first != '+' && first != '-' && first != '.') {
        return scanFailed(in, mode, kNotANumber);
    }
    int pos = start + 1;  // the character after the number text
    bool endCommand = false;
    bool digitsOnly = true;  // an optional sign and digits: no point, no exponent
    for (;;) {
        const QChar c = in.at(pos);
        if (isDigit(c)) {
            ++pos;
        } else if (c == '.') {
            if (mode == 3) break;
            digitsOnly = false;
            ++pos;
        } else if (c == 'E') {
            digitsOnly = false;
            const QChar n = in.at(pos + 1);
            if (isDigit(n)) {
                pos += 2;
            } else if (n == '+' || n == '-') {
                if (!isDigit(in.at(pos + 2))) {
                    r.PgPt = pos;
                    return scanFailed(in, mode, QStringLiteral("E+_,  E-_"));
                }
                pos += 3;
            } else {
                endCommand = true;
                break;
            }
        } else {
            break;
        }
    }
    // The number's value; PgPt ends on its last character, or after an "E"
    // that ended it as the end command.
    const auto scanned = [&](double value) {
        r.NmbrVal = value;
        if (endCommand) {
            r.EEnd = 1;
            r.PgPt = pos + 1;
        } else {
            r.PgPt = pos - 1;
        }
        return true;
    };
    // Up to 15 digits are exact in a double: the common operand needs no
    // conversion of a text.
    const int signLength = isDigit(first) ? 0 : 1;
    if (digitsOnly && first != '.' && pos - start - signLength >= 1 && pos - start - signLength <= 15) {
        int64_t value = 0;
        for (int p = start + signLength; p < pos; ++p) value = value * 10 + (in.at(p).unicode() - '0');
        return scanned(first == '-' ? -static_cast<double>(value) : static_cast<double>(value));
    }
    const QString text = r.PgTxt.mid(start - 1, pos - start);
    if (text == "+" || text == "-" || text == ".") {
        r.PgPt = pos - 1;
        return scanFailed(in, mode, QString());
    }
    if (!exponentInRange(text) || !std::isfinite(decimalValue(text))) {
        r.PgPt = pos - 1;
        if (mode == 0) {
            in.host.setLabel(2, QStringLiteral("E  "));
            return false;
        }
        if (mode == 1) return false;
        in.fail(QStringLiteral("E  "), ErrKind::tmpMVBEr, "NmbrTr");
        return false;
    }
    return scanned(decimalValue(text));
}
}  // namespace

bool NmbrTr(Interp& in, int step, int mode) {
    RunState& r = in.run;
    if (step == 1) ++r.PgPt;
    while (in.at(r.PgPt) == QChar(' ')) ++r.PgPt;
    const int start = r.PgPt;
    // The common operand, up to 15 digits not followed by a point or an
    // exponent, read in one pass; everything else takes the full scan.
    const QChar* text = r.PgTxt.constData() - 1;  // 1-based, within PgLen
    const int length = r.PgLen;
    int64_t value = 0;
    int p = start;
    while (p <= length && p >= 1 && isDigit(text[p]) && p - start < 16) {
        value = value * 10 + (text[p].unicode() - '0');
        ++p;
    }
    const int digits = p - start;
    const QChar after = p <= length ? text[p] : QChar(0);
    if (digits >= 1 && digits <= 15 && !isDigit(after) && after != 'E' && (after != '.' || mode == 3)) {
        r.NmbrVal = static_cast<double>(value);
        r.PgPt = p - 1;
        return true;
    }
    return scanNumberText(in, start, mode);
}

void setLXTruncated(Interp& in, double v) {
    if (inInt32(v)) in.b.LX() = static_cast<int32_t>(v);  // the conversion truncates toward zero
}

namespace {
// The 32-bit pattern of an unsigned value up to 2^32; `old` above it.
int32_t patternOf(double v, int32_t old) {
    if (v <= 2147483647.0) return static_cast<int32_t>(v);
    if (v <= 4294967296.0) return static_cast<int32_t>(static_cast<int64_t>(v - 4294967296.0));
    return old;
}
}  // namespace

void setLXPattern(Interp& in, double v) { in.b.LX() = patternOf(v, in.b.LX()); }

void endIfEndCommand(Interp& in) {
    if (in.run.EEnd == 1) {
        in.run.EndPt = in.run.PgPt;
        in.PgEndTr();
    }
}

void digitLiteral(Interp& in) {
    in.pushY();
    RunState& r = in.run;
    using Cache = OperandCache;
    if (const Cache::Entry* e = in.operands.find(Cache::Kind::Literal, r.PgPt, r.PgLen)) {
        r.NmbrVal = e->value;
        r.PgPt = e->end1;
    } else {
        const int pos1 = r.PgPt;
        const int eEndBefore = r.EEnd;
        if (!NmbrTr(in, 0, 2)) return;
        if (r.EEnd == eEndBefore) {
            Cache::Entry e;
            e.kind = Cache::Kind::Literal;
            e.pos1 = pos1;
            e.end1 = r.PgPt;
            e.value = r.NmbrVal;
            e.flag = inInt32(r.NmbrVal);
            if (e.flag) e.index = static_cast<int32_t>(r.NmbrVal);  // truncated, as setLXTruncated does
            in.operands.put(r.PgLen, e);
        }
    }
    in.b.X() = in.run.NmbrVal;
    setLXTruncated(in, in.run.NmbrVal);
    endIfEndCommand(in);
}

void fractionLiteral(Interp& in) {
    in.pushY();
    if (!isDigit(in.next())) return;
    if (!NmbrTr(in, 0, 2)) return;
    const double sum = in.b.X() + in.run.NmbrVal;
    if (!std::isfinite(sum)) throwFault(6);
    in.b.X() = sum;
    setLXTruncated(in, in.run.NmbrVal);
    endIfEndCommand(in);
}

void hexLiteral(Interp& in) {
    in.pushY();
    RunState& r = in.run;
    double v = 0;
    while (isHexDigit(in.next())) {
        ++r.PgPt;
        const QChar c = r.PgCh = in.at(r.PgPt);
        v = v * 16 + (isDigit(c) ? c.unicode() - '0' : c.unicode() - 'A' + 10);
    }
    if (!std::isfinite(v)) throwFault(6);
    r.NmbrVal = v;
    r.NmbrInt = patternOf(v, r.NmbrInt);
    in.b.X() = v;
    setLXPattern(in, v);
}

void binaryLiteral(Interp& in) {
    in.pushY();
    RunState& r = in.run;
    double v = 0;
    while (in.next() == '0' || in.next() == '1') {
        ++r.PgPt;
        v = v * 2 + (in.at(r.PgPt) == '1' ? 1 : 0);
    }
    if (!std::isfinite(v)) throwFault(6);
    in.b.X() = v;
    setLXPattern(in, v);
}

}  // namespace zevra
