// Structural and record changes on an SQLite data file, each in one
// transaction: names and types are checked before any statement is built,
// every name is quoted, every value is bound. Constraints SQLite cannot add
// or drop with ALTER TABLE are made by rebuilding the table (new table,
// rows copied, old one dropped, new one renamed, its indexes, triggers and
// the views re-created, foreign keys checked) so that a failure at any step
// rolls back with every row as it was.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zevra::db {

// ok: the change is committed and `message` is the done text; otherwise
// nothing changed and `message` says why.
struct EditResult {
    bool ok = false;
    QString message;
    qint64 rowId = -1;  // the new row of an add
};

// A name usable for a table, view, column or constraint: not empty or
// blank, no control characters, no surrounding blanks, not reserved for the
// engine ("sqlite_..."), at most 128 characters. Brackets around the whole
// name are taken off first (the typed Jet form "[a b]").
bool validIdentifier(const QString& name);
QString unbracket(const QString& name);
// The declared type for a typed Jet or SQL type ("LONG", "TEXT(50)",
// "DOUBLE", "DATETIME", "LONGBINARY", ...), normalised to upper case; empty
// when the type is not one the window knows.
QString checkedColumnType(const QString& typed);
// Double-quoted name for SQLite ('"' doubled).
QString sqlName(const QString& name);

// Splits a "name ( col type , col type )" argument of the table add into its
// parts; false with a message when malformed.
struct TableDefinition {
    QString name;
    std::vector<std::pair<QString, QString>> columns;  // name, checked type
};
bool parseTableDefinition(const QString& argument, TableDefinition& out, QString& message);

// The top-level items of a CREATE TABLE statement's column list (column
// definitions and table constraints), as written.
bool splitCreateTable(const QString& createSql, QString& head, QStringList& items, QString& tail);

namespace edit {

EditResult addColumn(QSqlDatabase db, const QString& table, const QString& column, const QString& type);
// Refuses to drop the only column of a table (which would need the table's
// rows gone) before touching anything.
EditResult dropColumn(QSqlDatabase db, const QString& table, const QString& column);
EditResult createTable(QSqlDatabase db, const QString& argument);
// `selected` and `selectedType` are the table the listing shows; `typed`
// must name that same table, of the kind the command drops.
EditResult dropTable(QSqlDatabase db, const QString& selected, const QString& selectedType, const QString& typed);
EditResult dropView(QSqlDatabase db, const QString& selected, const QString& selectedType, const QString& typed);
EditResult renameTable(QSqlDatabase db, const QString& table, const QString& newName);

EditResult setPrimaryKey(QSqlDatabase db, const QString& table, const QString& field, const QString& keyName);
EditResult setForeignKey(QSqlDatabase db, const QString& table, const QString& field, const QString& keyName,
                         const QString& refTable, const QString& refColumn);
EditResult setCheck(QSqlDatabase db, const QString& table, const QString& name, const QString& condition);
// Drops the constraint `name` of the table, wherever it is declared.
EditResult dropConstraint(QSqlDatabase db, const QString& table, const QString& name);

// The value a typed argument gives a field of `type` (field_types.h):
// numbers are read as numbers (empty is 0), type 4 kept to single
// precision; false with a message for a bad number.
bool fieldValue(const QString& typed, int type, QVariant& out, QString& message);

// Record commands by row identity (the rowid the record set carries).
EditResult changeValue(QSqlDatabase db, const QString& table, qint64 rowId, const QString& field, const QVariant& value);
struct CellChange {
    qint64 rowId;
    QString field;
    QVariant value;
};
// Several cells in one transaction: all are written or none.
EditResult changeCells(QSqlDatabase db, const QString& table, const std::vector<CellChange>& cells);
EditResult addRow(QSqlDatabase db, const QString& table, const QString& field, const QVariant& value);
// Deletes every row of `rowIds` in one transaction; all or none.
EditResult deleteRows(QSqlDatabase db, const QString& table, const std::vector<qint64>& rowIds);
// "X , N": N rows with the field set to X .. X+N-1, in one transaction.
EditResult addNRows(QSqlDatabase db, const QString& table, const QString& field, int type, const QString& argument);
// The bytes become the value of binary field `field` of the row at position
// `row` (1-based) of the whole table in record order; the row is found and
// written in one transaction, so a row deleted meanwhile is never mistaken
// for the next one.
EditResult changeBinary(QSqlDatabase db, const QString& table, const QString& field, int row, const QByteArray& bytes);

}  // namespace edit
}  // namespace zevra::db
