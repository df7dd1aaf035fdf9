/*
 * Compares two recorded runs kind by kind and words the outcome as text. differences collects at
 * most one Difference per kind, with both values already formatted, and firstOf does this for the
 * memories and line lists. comparisonReport calls differences once and names each entry through
 * differenceName. Nothing is kept between calls.
 */
#include "compare/compare.h"

#include <QStringList>

#include <cmath>

#include "common/numfmt.h"
#include "compare/compare_messages.h"

namespace zevra {

namespace {

// NaN never equals itself, so without the second half two runs that both hold NaN would be
// reported as different.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

QString number(double v) { return fmtG(v); }

QString quoted(const QString& s) { return '"' + s + '"'; }

template <typename T, typename Same, typename Show>
void firstOf(std::vector<Difference>& out, Compared what, const std::vector<T>& a, const std::vector<T>& b,
             Same same, Show show) {
    // The longer length is walked, so a missing tail counts as a difference: sizes 3 and 5 with
    // equal starts give index 3, with kCompareNone on the left.
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const bool inA = i < a.size(), inB = i < b.size();
        if (inA && inB && same(a[i], b[i])) continue;
        out.push_back({what, static_cast<int>(i), inA ? show(a[i]) : kCompareNone, inB ? show(b[i]) : kCompareNone});
        return;
    }
}

std::vector<QString> lines(const QStringList& l) { return {l.begin(), l.end()}; }

std::vector<QString> dataLines(const QString& data) {
    // Splitting an empty string gives one empty line; returning no lines lets the empty side show
    // as kCompareNone instead of "".
    if (data.isEmpty()) return {};
    return lines(data.split(QStringLiteral("\r\n")));
}

}  // namespace

std::vector<Difference> differences(const RecordedRun& a, const RecordedRun& b) {
    std::vector<Difference> out;
    // Pushed before the registers, so a timeout in just one run heads the report.
    if (a.ended != b.ended)
        out.push_back({Compared::Ended, -1, a.ended ? kCompareDone : kCompareTimedOut,
                       b.ended ? kCompareDone : kCompareTimedOut});
    if (!sameNumber(a.X, b.X)) out.push_back({Compared::X, -1, number(a.X), number(b.X)});
    if (!sameNumber(a.Y, b.Y)) out.push_back({Compared::Y, -1, number(a.Y), number(b.Y)});
    if (a.LX != b.LX) out.push_back({Compared::LX, -1, QString::number(a.LX), QString::number(b.LX)});
    const auto sameInt = [](int32_t x, int32_t y) { return x == y; };
    firstOf(out, Compared::M, a.M, b.M, sameInt, [](int32_t v) { return QString::number(v); });
    firstOf(out, Compared::N, a.N, b.N, sameNumber, number);
    firstOf(out, Compared::XMemory, a.Xm, b.Xm, sameNumber, number);
    const auto sameText = [](const QString& x, const QString& y) { return x == y; };
    firstOf(out, Compared::J, a.J, b.J, sameText, quoted);
    firstOf(out, Compared::Printed, lines(a.printed), lines(b.printed), sameText, quoted);
    firstOf(out, Compared::Data, dataLines(a.data), dataLines(b.data), sameText, quoted);
    // The whole texts are compared but only their first lines shown, so both sides can read alike
    // when a later line differs.
    if (a.report != b.report) {
        const auto first = [](const QString& r) {
            return r.isEmpty() ? kCompareNone : quoted(r.section(QStringLiteral("\r\n"), 0, 0));
        };
        out.push_back({Compared::Report, -1, first(a.report), first(b.report)});
    }
    return out;
}

QString differenceName(const Difference& d) {
    const QString i = QString::number(d.index);
    switch (d.what) {
        case Compared::X: return QStringLiteral("X");
        case Compared::Y: return QStringLiteral("Y");
        case Compared::LX: return QStringLiteral("LX");
        case Compared::M: return "M" + i;
        case Compared::N: return "N" + i;
        case Compared::XMemory: return "X" + i;
        case Compared::J: return "J" + i;
        // The index counts from 0 and the shown line from 1: index 2 reads 印字 3行目.
        case Compared::Printed: return kComparePrintedLine.arg(d.index + 1);
        case Compared::Data: return kCompareDataLine.arg(d.index + 1);
        case Compared::Report: return kCompareReport;
        case Compared::Ended: return kCompareEnded;
    }
    return {};
}

QString comparisonReport(const RecordedRun& a, const RecordedRun& b) {
    const std::vector<Difference> diffs = differences(a, b);
    QStringList out{kCompareTitle};
    if (diffs.empty()) {
        out << kCompareAgree;
        // One run's values are enough here, because an empty list means the other's are equal.
        out << "X=" + number(a.X) + "  Y=" + number(a.Y) + "  LX=" + QString::number(a.LX);
    } else {
        out << kCompareFirst + differenceName(diffs.front());
        for (const Difference& d : diffs)
            out << differenceName(d) + ":  " + a.interpreter + "=" + d.left + "  " + b.interpreter + "=" + d.right;
    }
    return out.join(QStringLiteral("\r\n"));
}

}  // namespace zevra
