/*
 * Reworks whole texts and returns new ones: it breaks lines at a fixed width, moves a
 * comma-separated column, lists matching files and compares two texts line by line. The first
 * three are single calls that keep no state. The comparison runs in steps: startComparison builds
 * the state, compareLines is called on the same object until it reports no difference, and
 * comparisonEnd words the closing text. The column move also takes a last line without CR, while
 * the comparison reads only lines that end with one.
 */
#include "search/text_tools.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <cmath>

#include "common/readers.h"
#include "common/rounding.h"
#include "search/search_messages.h"

namespace zevra {

namespace {

// The sign is dropped first, so "-3" names column 3 and only the upper bound needs a check before
// the cast.
int columnNumber(const QString& text) {
    const double v = roundHalfEven(std::fabs(leadingNumber(text)));
    return v > 2147483647.0 ? 2147483647 : static_cast<int>(v);
}

// One line of a text whose lines end at CR (an LF right after it belongs to
// the line end); the last line may have no CR.
struct Line {
    QStringView content;
    qsizetype next = 0;  // where the next line starts
};

bool readLine(QStringView text, qsizetype at, Line& line) {
    // A text that ends with CR LF gives no extra empty line, since the position has then reached
    // the size.
    if (at >= text.size()) return false;
    const qsizetype cr = text.indexOf(QChar('\r'), at);
    if (cr < 0) {
        line.content = text.mid(at);
        line.next = text.size();
        return true;
    }
    line.content = text.mid(at, cr - at);
    line.next = cr + 1;
    if (line.next < text.size() && text[line.next] == QChar('\n')) ++line.next;
    return true;
}

// A line of the comparison: only lines that end with CR count.
bool readEndedLine(const QString& text, int& at, QString& line) {
    const qsizetype cr = text.indexOf(QChar('\r'), at);
    // The position is left alone on failure, so a further call fails in the same way.
    if (cr < 0) return false;
    line = text.mid(at, cr - at);
    at = static_cast<int>(cr) + 1;
    if (at < text.size() && text[at] == QChar('\n')) ++at;
    return true;
}

}  // namespace

std::optional<QString> breakLines(const QString& full, double n) {
    // Written as a negation so that NaN is refused too.
    if (!(n >= 1)) return std::nullopt;
    QString flat = full;
    flat.remove(QChar('\r'));
    flat.remove(QChar('\n'));
    // Measured without line ends, so an empty text returns here for every N. This bound also makes
    // the cast below fit. "abcde" with N 2 becomes "ab", "cd" and "e".
    if (n > flat.size()) return std::nullopt;
    const qsizetype step = static_cast<qsizetype>(std::floor(n));
    QString out;
    out.reserve(flat.size() + 2 * (flat.size() / step + 1));
    for (qsizetype at = 0; at < flat.size(); at += step) {
        if (at > 0) out += QStringLiteral("\r\n");
        out += QStringView(flat).mid(at, step);
    }
    return out;
}

// "3 , 1 x" gives src 3 and dst 1. Without a comma dst stays 0, which moveCsvColumn answers with
// ZeroColumn.
ColumnMove columnMoveEntry(const QString& entry) {
    ColumnMove m;
    const qsizetype comma = entry.indexOf(QChar(','));
    m.src = columnNumber(comma < 0 ? entry : entry.left(comma));
    if (comma >= 0) {
        const QString rest = entry.mid(comma + 1).trimmed();
        const qsizetype blank = rest.indexOf(QChar(' '));
        m.dst = columnNumber(blank < 0 ? rest : rest.left(blank));
    }
    return m;
}

ColumnMoveResult moveCsvColumn(const QString& full, const ColumnMove& move) {
    ColumnMoveResult r;
    if (move.src == 0 || move.dst == 0) {
        r.kind = ColumnMoveResult::Kind::ZeroColumn;
        r.Lbl2 = kCsvZeroColumn;
        return r;
    }
    // The kind stays Same, with neither text nor message.
    if (move.src == move.dst) return r;
    const QStringView text(full);
    QString out;
    out.reserve(full.size() + full.size() / 16 + 2);
    Line line;
    for (qsizetype at = 0; readLine(text, at, line); at = line.next) {
        // Lines without a comma pass unchanged whatever the column numbers are; a last line
        // without a line end gains CR LF.
        if (!line.content.contains(QChar(','))) {
            out += line.content;
            out += QStringLiteral("\r\n");
            continue;
        }
        const QList<QStringView> fields = line.content.split(QChar(','));
        const qsizetype count = fields.size();
        // One short line stops the whole move and the output so far is dropped. For "a,b" as first
        // line and source 3, lineEnd1 is 0 + 3 + 1 = 4.
        if (move.src > count || move.dst > count) {
            r.kind = move.src > count ? ColumnMoveResult::Kind::SourceBeyond : ColumnMoveResult::Kind::TargetBeyond;
            r.lineEnd1 = static_cast<int>(at + line.content.size()) + 1;
            r.Lbl2 = (move.src > count ? kCsvSourceBeyond : kCsvTargetBeyond) + QString::number(r.lineEnd1);
            return r;
        }
        QList<QStringView> moved = fields;
        const QStringView taken = moved.takeAt(move.src - 1);
        // The target counts in the finished order, as the field is taken out first: in "a,b,c"
        // moving 1 to 3 gives "b,c,a".
        moved.insert(move.dst - 1, taken);
        for (qsizetype i = 0; i < moved.size(); ++i) {
            if (i > 0) out += QChar(',');
            out += moved[i];
        }
        out += QStringLiteral("\r\n");
    }
    r.kind = ColumnMoveResult::Kind::Moved;
    r.text = out;
    r.Lbl2 = kCsvDone;
    return r;
}

QString pathListFolder(const QString& entry) {
    const qsizetype cut = std::max(entry.lastIndexOf(QChar('\\')), entry.lastIndexOf(QChar('/')));
    // Without a separator cut is -1, and the folder is empty.
    return entry.left(cut + 1);
}

QStringList filePathList(const QString& entry) {
    const QString folder = pathListFolder(entry);
    QString pattern = entry.mid(folder.size());
    if (pattern.isEmpty() || pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    // Only this copy gets forward slashes; the returned paths keep the folder as entered.
    QString where = folder;
    where.replace(QChar('\\'), QChar('/'));
    if (where.isEmpty()) where = QStringLiteral(".");
    const QDir dir(where);
    if (!dir.exists()) return {};
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    QStringList paths;
    for (const QString& name : names)
        if (match.match(name).hasMatch()) paths << folder + name;
    return paths;
}

// The added CR LF ends the last line so that it is compared; the "E" has no CR and is not read as
// a line.
Comparison startComparison(const QString& programText, const QString& dataText) {
    Comparison c;
    c.a = programText + QStringLiteral("\r\nE");
    c.b = dataText + QStringLiteral("\r\nE");
    return c;
}

QString comparedLineForm(const QString& line) {
    // Must come before the blank test, which an empty line would also pass. Four or more blanks
    // are returned as they are.
    if (line.isEmpty()) return kCompareEmpty;
    if (line == QStringLiteral("\t")) return kCompareTab;
    if (line.size() <= 3 && line.count(QChar(' ')) == line.size()) return kCompareBlank;
    return line;
}

ComparisonStep compareLines(Comparison& c) {
    ComparisonStep step;
    QString lineA, lineB;
    // Stops when either text runs out, so further lines of the longer one are not reported.
    while (readEndedLine(c.a, c.posA, lineA) && readEndedLine(c.b, c.posB, lineB)) {
        if (lineA == lineB) {
            ++c.line;
            continue;
        }
        step.difference = true;
        step.line = c.line;
        // Read before differed is set below, so it is true only for the first difference.
        step.first = !c.differed;
        step.shownB = comparedLineForm(lineB);
        c.differed = true;
        ++c.line;
        return step;
    }
    step.sameLines = c.line - 1;
    return step;
}

QString comparisonEnd(const ComparisonStep& end, bool differed) {
    if (differed) return kCompareEnd + QChar('[') + QString::number(end.sameLines) + kCompareLine + QChar(']');
    return kCompareEnd + QString::number(end.sameLines) + kCompareSameTail;
}

}  // namespace zevra
