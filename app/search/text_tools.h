// The text tools of the calculation window as functions on full texts (line
// ends CR LF): line breaking every N characters, moving a column of
// comma-separated lines, the file path list and the line-by-line comparison
// of the program text with the data text.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zevra {

// Line break every N characters (InptCRLFPtPg): every CR and LF removed, then
// pieces of N characters joined by CR LF. Nothing (no value) when N is
// larger than the remaining length; N is taken as its whole part, and a
// whole part below 1 changes nothing.
std::optional<QString> breakLines(const QString& full, double n);

// The two column numbers of a column-move entry "src , dst": src the value
// before the first comma (leading blanks skipped), dst the value of the next
// blank-delimited word after it; both absolute and rounded.
struct ColumnMove {
    int src = 0;
    int dst = 0;
};
ColumnMove columnMoveEntry(const QString& entry);

// CVSFldMvTr on the full text.
struct ColumnMoveResult {
    enum class Kind { ZeroColumn, Same, SourceBeyond, TargetBeyond, Moved };
    Kind kind = Kind::Same;
    QString text;         // the new full text when moved
    int lineEnd1 = 0;     // where the line with too few fields ends (before its CR), 1-based
    QString Lbl2;         // the message, when there is one
};
ColumnMoveResult moveCsvColumn(const QString& full, const ColumnMove& move);

// The file path list (FlPthList): the folder is the entry up to and
// including its last "\" or "/"; the normal files (no folders, no hidden
// files) whose names match the rest of the entry ("*" and "?"; "*.*" and an
// empty rest take every file), sorted by name, each as folder + name.
QStringList filePathList(const QString& entry);
QString pathListFolder(const QString& entry);

// The line-by-line comparison of A (the program text) and B (the data text).
struct Comparison {
    QString a, b;        // both followed by CR LF and "E"
    int posA = 0, posB = 0;  // 0-based read positions
    int line = 1;        // the line counter
    bool differed = false;  // a difference was found in this comparison
};
// A new comparison of two non-empty texts.
Comparison startComparison(const QString& programText, const QString& dataText);

struct ComparisonStep {
    bool difference = false;  // stopped at a pair of lines that differ
    int line = 0;             // that line's number
    bool first = false;       // the first difference of the comparison
    QString shownB;           // the line of B as printed
    int sameLines = 0;        // at the end: the lines compared (counter - 1)
};
// Cmprsn: reads on to the next difference or to the end of A or B. After a
// difference the counter has moved past that line, so that the next step
// continues after it.
ComparisonStep compareLines(Comparison& c);
// The line of B as printed: "文字なし", "タブ", "空白" or the line itself.
QString comparedLineForm(const QString& line);
// The closing text: "比較終了 n行まで同じ", or "比較終了 [n行]" after differences.
QString comparisonEnd(const ComparisonStep& end, bool differed);

}  // namespace zevra
