// The readers of the data-file formats that have no SQL engine of their own:
// each reads a whole file into plain tables, which the session then copies
// into its private query-only SQLite database.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace zevra::db {

struct ColumnData {
    QString name;
    QString declared;  // a declared type that columnTypeFor() maps (field_types.h)
};

struct TableData {
    QString name;
    std::vector<ColumnData> columns;
    std::vector<std::vector<QVariant>> rows;  // null QVariant for NULL; dates as ISO text
};

struct ReadResult {
    bool ok = false;
    QString error;
    std::vector<TableData> tables;
};

// TXT/CSV: the first line names the columns; CP932 (UTF-8 with its byte
// order mark also); fields in double quotes may hold commas, quotes ("")
// and line ends. Column types are guessed from the values.
ReadResult readTextTable(const QString& path);
ReadResult readTextBytes(const QByteArray& bytes, const QString& tableName);
ReadResult readJetFile(const QString& path);
ReadResult readExcelFile(const QString& path);
ReadResult readDbfFile(const QString& path);
ReadResult readParadoxFile(const QString& path);

}  // namespace zevra::db
