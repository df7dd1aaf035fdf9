// The data access layer: one session over a chosen data file, on one engine.
// SQLite files are used in place; the other formats are read into a private
// SQLite copy that only answers queries; ODBC reaches the DSN's driver.
// Every SQL text arrives in its Jet form and goes through translateJet().
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "database/source_kind.h"

namespace zevra::db {

// A refusal of the layer: a fault number (53 file not found, 3704 closed,
// -2147217865 no such table, 5 bad input, 1 the engine's message) and a text.
struct DbFault {
    int number;
    QString text;
};

struct Field {
    QString name;
    int type = 0;             // field type number (field_types.h)
    qint64 definedSize = 0;
};

// A record set: all its rows (so the count is exact) and a 1-based current
// position; 0 on an empty set. Rows read from one table of an SQLite file
// keep their identity (rowid), so later changes reach the same row.
class RecordSet {
public:
    std::vector<Field> fields;
    std::vector<std::vector<QVariant>> rows;
    std::vector<qint64> rowIds;  // empty when the rows have no identity
    QString table;               // the one table the rows come from, if known

    int RecordCount() const { return static_cast<int>(rows.size()); }
    int AbsolutePosition() const { return position_; }
    void setAbsolutePosition(int pos1);  // clamped to 1..count
    void MoveFirst() { setAbsolutePosition(1); }
    void MoveLast() { setAbsolutePosition(RecordCount()); }
    void MoveNext();      // past the last record: EOF
    void MovePrevious();  // before the first: BOF
    bool EOF_() const { return rows.empty() || position_ > RecordCount(); }
    bool BOF_() const { return rows.empty() || position_ < 1; }
    // The value of field `index0` at the current record; null when none.
    QVariant value(int index0) const;
    int fieldIndex(const QString& name) const;  // -1 when absent
    // ActualSize: bytes of the current value (CP932 for texts).
    qint64 actualSize(int index0) const;

private:
    int position_ = 1;
};

// The value as the window shows it: empty for null, numbers in the general
// number format, dates "yyyy/MM/dd[ hh:mm:ss]", Booleans "True"/"False".
QString displayText(const QVariant& v, int type);

struct TableEntry {
    QString name;
    QString type;  // "TABLE", "VIEW"
};

struct ConstraintEntry {
    QString type;    // "PRIMARY KEY", "FOREIGN KEY", "CHECK"
    QString name;    // may be empty
    QString column;
};

struct SessionRequest {
    ConnectionPlan plan;
    int DBFlTyp = 0;
    QString DtSrcName;   // the file, made absolute here
    bool readOnly = false;
};

class DataSession {
public:
    // Opens the file of `request`; throws DbFault.
    static std::unique_ptr<DataSession> open(const SessionRequest& request);
    ~DataSession();
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    Reader reader() const { return reader_; }
    // True for the private copies: they cannot be changed.
    bool queryOnly() const { return reader_ != Reader::SQLite && reader_ != Reader::Odbc; }

    std::vector<TableEntry> tables();
    std::vector<ConstraintEntry> constraints(const QString& table);
    // Runs a query; `keepGoing` is asked after each row and stops the
    // reading when it answers false (the rows read so far are kept).
    RecordSet query(const QString& jetSql, bool generated, const std::function<bool()>& keepGoing = {});
    // Runs a statement that changes data or structure.
    void execute(const QString& jetSql);
    QSqlDatabase database() const;

private:
    DataSession() = default;
    RecordSet querySqlite(const QString& sql, const std::function<bool()>& keepGoing);
    RecordSet queryOdbc(const QString& sql, const std::function<bool()>& keepGoing);
    QString translate(const QString& jetSql, bool generated) const;

    QString connection_;
    bool readOnly_ = false;
    // Tables of a copy without columns, which SQLite cannot hold.
    QStringList emptyTables_;
    Reader reader_ = Reader::None;
    void* sqlite_ = nullptr;  // the sqlite3 handle of the Qt connection
};

// The ODBC connection string of a plan with DSN files; throws DbFault.
QString odbcStringForPlan(const ConnectionPlan& plan, const QString& DtSrcName);

}  // namespace zevra::db
