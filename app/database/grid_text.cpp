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
    if (s.endsWith('\r')) s.chop(1);
    std::vector<QStringList> out;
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
        if (j < n && s[j].isDigit()) {
            while (j < n && s[j].isDigit()) ++j;
            i = j;
        }
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(s.left(i), &ok);
    return ok && std::isfinite(d) ? d : 0.0;
}
}  // namespace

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
    for (int k = 1; k <= items.size() && k <= columns; ++k) out.emplace_back(k, columnWidth(items[k - 1], defaultWidth));
    return out;
}

}  // namespace zevra::db
