// Hours-minutes-seconds and degrees-minutes-seconds texts.
#include "interp/timefmt.h"

#include <cmath>

#include "common/numfmt.h"
#include "common/rounding.h"
#include "interp/interp.h"

namespace zevra {

namespace {
const QString kOutOfRange = QStringLiteral("範囲外  |x| ≦ 10^50");

struct UnitMarks {
    QString whole, minutes, seconds;
};

UnitMarks marksOf(SexagesimalUnit unit) {
    if (unit == SexagesimalUnit::Hours) return {"h ", "m ", "s"};
    return {QStringLiteral("゜"), QStringLiteral("′"), QStringLiteral("″")};
}

QString twoWide(double v) {
    const QString t = fmtG(v);
    return t.size() == 1 ? " " + t : t;
}

QString shown(Interp& in, double v, SexagesimalUnit unit) {
    bool outOfRange = false;
    QString t = sexagesimalText(v, unit, &outOfRange);
    // Label 2 is written for a refused value alone; a value in range leaves the text standing
    // there untouched.
    if (outOfRange) in.host.setLabel(2, kOutOfRange);
    return t;
}
}  // namespace

QString sexagesimalText(double v, SexagesimalUnit unit, bool* outOfRange) {
    const UnitMarks m = marksOf(unit);
    const bool bad = !std::isfinite(v) || std::fabs(v) > 1e50;
    if (outOfRange) *outOfRange = bad;
    if (bad) return m.whole + m.minutes + m.seconds;
    double a = std::trunc(v);
    const double f = std::fabs(v - a) * 60;
    double b = std::trunc(f);
    const double g = (f - b) * 60;
    double c = std::trunc(g);
    // The cascade for 1.51 gives a = 1, f = 30.6, b = 30, g = 36, c = 36 and d = 0, within
    // floating-point error.
    double d = roundHalfEven((g - c) * 1e8);
    // Rounding can reach a full second, which eight digits can't show, so it carries upward:
    // 1.9999999999999 gives 59 minutes, 59 seconds and d = 1e8, and comes out as 2 whole, 0
    // minutes, 0 seconds.
    if (d >= 1e8) {
        c += 1;
        d = 0;
    }
    if (c >= 60) {
        b += 1;
        c = 0;
    }
    if (b >= 60) {
        b = 0;
        // Minutes and seconds come from the absolute fraction, so the carry must move the whole
        // part away from zero.
        a += v < 0 ? -1 : 1;
    }
    // A zero whole part has lost its sign, so -0.5 needs the explicit "-0" before its 30 minutes.
    const QString whole = a != 0 ? fmtG(a) : QString(v < 0 ? "-0" : "0");
    QString seconds = QString::number(static_cast<long long>(d));
    seconds = seconds.rightJustified(8, QChar('0'));
    return whole.rightJustified(5, QChar(' ')) + m.whole + twoWide(b) + m.minutes + twoWide(c) + "." +
           seconds + m.seconds;
}

QString PrntMTm(Interp& in, double v) { return shown(in, v, SexagesimalUnit::Hours); }
QString PrntMDg(Interp& in, double v) { return shown(in, v, SexagesimalUnit::Degrees); }

}  // namespace zevra
