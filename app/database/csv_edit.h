// The column commands of CSV and TXT files, on the bytes: fields in double
// quotes may hold commas, quotes ("") and line ends; the bytes of every
// field and line end not touched stay exactly as they were (CP932 needs no
// decoding for this: its second bytes never take the values of ",", '"',
// CR or LF). The last line may lack its line end.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace zevra::db {

struct CsvLine {
    std::vector<QByteArray> fields;  // as written, quotes included
    QByteArray end;                  // "\r\n", "\n" or empty for a last line without one
};

struct CsvParse {
    bool ok = false;
    QString message;
    std::vector<CsvLine> lines;
};

CsvParse parseCsv(const QByteArray& bytes);
QByteArray joinCsv(const std::vector<CsvLine>& lines);
// The text of a field: quotes taken off, "" made ", CP932 decoded.
QString csvFieldText(const QByteArray& raw);
// A name as a field: quoted when it holds a comma, quote or line end.
QByteArray csvField(const QString& text);

enum class CsvEnd { First, Last };

struct CsvEdit {
    bool ok = false;
    QString message;  // the refusal when !ok
    QByteArray bytes;
};

// A new column at the front or the end: the name in the first line, an
// empty field in every other line.
CsvEdit csvAddColumn(const QByteArray& bytes, const QString& name, CsvEnd end);
// Takes the first or last column away. The typed name must be that column's
// name, and the column must be empty in every other line (a line without
// that column, or with a value in it, refuses the whole command).
CsvEdit csvDeleteColumn(const QByteArray& bytes, const QString& typedName, CsvEnd end);

// Writes `bytes` to a new file beside `path` and renames it over `path`;
// `beforeRename` (a test seam) may fail the write at the last moment, which
// leaves the old file as it was. False with the error text.
bool replaceFileBytes(const QString& path, const QByteArray& bytes, QString& error,
                      const std::function<bool()>& beforeRename = {});

}  // namespace zevra::db
