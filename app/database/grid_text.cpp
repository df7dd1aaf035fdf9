/*
 * Converts between grid cells and text, works out column widths, and computes the values of
 * derived columns. Copied cells run through gridClipText and then processCopyText; pasteCells goes
 * the other way, from text to rows. For derived columns parseDerived has to succeed first, since
 * joinColumns and countEqual use its row range as an index without testing it again. The rows
 * given to them must therefore be at least as many as the `records` it was called with.
 */
#include "database/grid_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zevra::db {

QString gridClipText(const std::vector<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows) out << r.join('\t');
    return out.join('\r');
}

QString processCopyText(const QString& clip, CopyProcessing processing) {
    if (processing == CopyProcessing::None) return clip;
    QString s = clip;
    // All line ends are first brought to a single CR and then widened; replacing CR directly would
    // double the LF of rows that already end in CR LF.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    s.replace('\n', '\r');
    s.replace('\r', QStringLiteral("\r\n"));
    if (processing == CopyProcessing::Csv) s.replace('\t', ',');
    return s;
}

std::vector<QStringList> pasteCells(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    s.replace('\n', '\r');
    // Takes off one row end only, so a text ending in two of them still gives one empty row.
    if (s.endsWith('\r')) s.chop(1);
    std::vector<QStringList> out;
    // Splitting an empty text would give one row with one empty cell, so it is answered here with
    // no rows.
    if (s.isEmpty()) return out;
    for (const QString& line : s.split('\r')) out.push_back(line.split('\t'));
    return out;
}

namespace {
// The numeric start of a text: sign, digits, one point, an exponent.
double leadingNumber(const QString& text) {
    const QString s = text.trimmed();
    int i = 0;
    const int n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < n && s[i].isDigit()) ++i;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i].isDigit()) ++i;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        // The exponent is taken only when a digit follows, so "2em" reads as 2 and not as a failed
        // number.
        if (j < n && s[j].isDigit()) {
            while (j < n && s[j].isDigit()) ++j;
            i = j;
        }
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(s.left(i), &ok);
    // A start without digits, such as "-", and a number too large for a double both count as 0.
    return ok && std::isfinite(d) ? d : 0.0;
}
}  // namespace

// With a default of 1000, "-1.23456" becomes 1.2346 and the width 1235. An empty text reads as 0,
// is raised to 0.1 and gives 100.
int columnWidth(const QString& factorText, int defaultWidth) {
    double factor = std::round(std::fabs(leadingNumber(factorText)) * 10000.0) / 10000.0;
    factor = std::clamp(factor, 0.1, 10000.0);
    const double width = std::clamp(defaultWidth * factor, 10.0, 100000.0);
    return static_cast<int>(std::lround(width));
}

std::vector<std::pair<int, int>> columnWidths(const QString& input, int currentColumn, int columns, int defaultWidth) {
    std::vector<std::pair<int, int>> out;
    if (!input.contains('/')) {
        out.emplace_back(currentColumn, columnWidth(input, defaultWidth));
        return out;
    }
    const QStringList items = input.split('/');
    // An empty item is not skipped: "1//2" with a default of 1000 gives (1,1000), (2,100),
    // (3,2000). Items beyond `columns` are dropped.
    for (int k = 1; k <= items.size() && k <= columns; ++k) out.emplace_back(k, columnWidth(items[k - 1], defaultWidth));
    return out;
}

}  // namespace zevra::db

#include "database/messages.h"

namespace zevra::db {

// Turns the 1-based input into 0-based indexes. `out` may be partly filled when the result is
// false, so read it only after true.
bool parseDerived(const QString& text, int records, int columns, bool oneSource, DerivedInput& out, QString& message) {
    const QStringList parts = text.split(',');
    // Four is the least: start, end, one source and the target.
    if (parts.size() < 4) {
        message = kNoCommaInLine;
        return false;
    }
    for (const QString& p : parts)
        if (p.trimmed().isEmpty()) {
            message = kNothingBeforeComma;
            return false;
        }
    // With 10 records "3" gives 2, "E" gives 9 and "-2" gives 7. With no records every row is
    // refused.
    auto row = [&](const QString& s0, int& r0) {
        const QString s = s0.trimmed();
        bool ok = true;
        if (s.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0) r0 = records - 1;
        else if (s.startsWith('-')) r0 = records - 1 - s.mid(1).trimmed().toInt(&ok);
        else r0 = s.toInt(&ok) - 1;
        return ok && r0 >= 0 && r0 < records;
    };
    auto column = [&](const QString& s, int& c0) {
        bool ok = false;
        c0 = s.trimmed().toInt(&ok) - 1;
        return ok && c0 >= 0 && c0 < columns;
    };
    if (!row(parts[0], out.start0) || !row(parts[1], out.end0) || out.end0 < out.start0) {
        message = kRowOutside;
        return false;
    }
    out.sources0.clear();
    const int last = static_cast<int>(parts.size()) - 1;
    if (oneSource && last != 3) {
        message = kColumnOutside;
        return false;
    }
    // Everything between the end row and the last item is a source column, up to 1000 of them.
    for (int k = 2; k < last && k < 1002; ++k) {
        int c0 = -1;
        if (!column(parts[k], c0)) {
            message = kColumnOutside;
            return false;
        }
        out.sources0.push_back(c0);
    }
    if (!column(parts[last], out.target0)) {
        message = kColumnOutside;
        return false;
    }
    return true;
}

std::vector<QString> joinColumns(const std::vector<QStringList>& rows, const DerivedInput& in) {
    std::vector<QString> out;
    const bool several = in.sources0.size() > 1;
    for (int r = in.start0; r <= in.end0; ++r) {
        QString joined;
        for (int c : in.sources0) {
            // value() gives an empty text for a column the row does not have, so a short row
            // counts as "0" here as well.
            QString v = rows[static_cast<size_t>(r)].value(c);
            if (v.isEmpty()) v = QStringLiteral("0");
            joined += v;
            if (several) joined += QChar(0x3000);
        }
        out.push_back(joined);
    }
    return out;
}

std::vector<QString> countEqual(const std::vector<QStringList>& rows, const DerivedInput& in) {
    // parseDerived leaves at least one source, which front() relies on.
    const int c = in.sources0.front();
    // Every value ends up between "#" and "~": a, b, a give "~#a~#b~#a~#", where "#a~" occurs
    // twice. The marks keep "a" from being found inside "ab".
    QString all = QStringLiteral("~#");
    for (int r = in.start0; r <= in.end0; ++r) all += rows[static_cast<size_t>(r)].value(c) + QStringLiteral("~#");
    std::vector<QString> out;
    for (int r = in.start0; r <= in.end0; ++r)
        out.push_back(QString::number(all.count('#' + rows[static_cast<size_t>(r)].value(c) + '~')));
    return out;
}

}  // namespace zevra::db
