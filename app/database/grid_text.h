// The grid's texts and sizes on plain data: the copy processing of a
// selection, text pasted into cells, the column widths typed into the
// input box.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "database/db_settings.h"

namespace zevra::db {

// The grid's clip text (cells by tab, rows by CR) of rows of cells.
QString gridClipText(const std::vector<QStringList>& rows);
// The copy setting applied: LineEnds makes every row end CR LF (CR LF LF
// too); Csv also makes tabs commas.
QString processCopyText(const QString& clip, CopyProcessing processing);
// Text into cells: CR LF and LF count as CR; rows by CR, cells by tab; a
// final row end adds no empty row.
std::vector<QStringList> pasteCells(const QString& text);

// One width factor read as the window reads numbers (leading blanks
// skipped, the numeric start of the text, 0 when none): the absolute value
// rounded to 4 decimals, kept within 0.1..10000; the width, in the grid's
// units (twips), is `defaultWidth` times it kept within 10..100000 and
// rounded to a whole number.
int columnWidth(const QString& factorText, int defaultWidth);
// The input of the column widths: without "/" one width for
// `currentColumn`; with "/" item k for column k (1-based), at most
// `columns` of them. Pairs of (column, width).
std::vector<std::pair<int, int>> columnWidths(const QString& input, int currentColumn, int columns, int defaultWidth);
// Twips to screen pixels (15 twips a pixel on a 96 dpi screen).
inline int twipsToPixels(int twips) { return (twips + 7) / 15; }

}  // namespace zevra::db

namespace zevra::db {

// The input of the derived-column commands: "start , end , c1 , … , target"
// with 1-based rows and grid columns; the end row may be "E" (the last
// record) or "-" n (n before the last). Rows are kept within the records.
struct DerivedInput {
    int start0 = 0, end0 = -1;
    std::vector<int> sources0;  // grid columns, 0-based
    int target0 = -1;
};
// `minParts`: 4 for the join (at least one source), exactly 4 for the count.
bool parseDerived(const QString& text, int records, int columns, bool oneSource, DerivedInput& out, QString& message);
// EachRcrdPs: per row the source values joined (an empty one counts as
// "0"), each followed by a full-width blank when there are several.
std::vector<QString> joinColumns(const std::vector<QStringList>& rows, const DerivedInput& in);
// EqRcrdSum: per row how often its source value occurs in the range.
std::vector<QString> countEqual(const std::vector<QStringList>& rows, const DerivedInput& in);

}  // namespace zevra::db
