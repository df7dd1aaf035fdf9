// Copies of tables into an SQLite data file (the window's "MDB" files) and
// the making of an empty one. Paths reach SQL only as bound parameters; the
// destination must already be a data file (nothing is created by a copy),
// and a new file never replaces an existing one.
#pragma once

#include <QString>
#include <QStringList>

#include "database/table_edit.h"

namespace zevra::db {

// The comma-separated parts of a command argument: the first `count` - 1
// parts end at a comma, the last takes the rest; each is trimmed. False
// (with "コンマ(,) がない") when a comma is missing.
bool argumentParts(const QString& argument, int count, QStringList& parts, QString& message);

// True when `path` is a file whose first bytes are an SQLite header (or an
// empty file, which SQLite takes as an empty database).
bool isSqliteFile(const QString& path);

// "MDBコピー": `sourceTable` of the data file `sourcePath` (an SQLite file,
// or an MDB file of the other format read whole) into `newTable` of `dest`.
EditResult copyDataTable(const QString& dest, const QString& newTable, const QString& sourcePath,
                         const QString& sourceTable);
// "テキストコピー": the CSV/TXT file as `newTable` of `dest`.
EditResult copyTextTable(const QString& dest, const QString& newTable, const QString& textPath);
// "Excelコピー": the sheet (with or without its "$") of the workbook.
EditResult copyExcelTable(const QString& dest, const QString& newTable, const QString& excelPath, const QString& sheet);

// "ファイル作成": `argument` is a path, or a file name taken into `folder`
// when it holds no "/" (nor a drive ":"); it must end in ".MDB". The
// new file is an empty SQLite database; an existing file is refused.
EditResult createDataFile(const QString& argument, const QString& folder);

}  // namespace zevra::db
