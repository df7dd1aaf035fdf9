/*
 * Opens a database or data file as a DataSession and runs Jet SQL on it. open picks reader_, which
 * decides the rest: ODBC through a DSN file, SQLite on the file itself, or a private in-memory
 * SQLite database filled from a file reader's tables. query translates the SQL for that backend
 * and fetches the rows into a RecordSet, which is then browsed without the connection. Failures
 * leave as DbFault, and the destructor closes the connection.
 */
#include "database/data_access.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>

#include "common/cp932.h"
#include "common/filekind.h"
#include "common/numfmt.h"
#include "database/dsn_file.h"
#include "database/field_types.h"
#include "database/jet_sql.h"
#include "database/messages.h"
#include "database/table_data.h"

namespace zevra::db {

namespace {

// Gives each session its own Qt connection name; being atomic, it gives no number twice even when
// sessions open on several threads.
std::atomic<int> connectionCounter{0};

// The type name is checked before the cast, because the driver hands its handle out as an untyped
// QVariant. Null means the driver gave no SQLite handle, which open turns into a fault.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
}

QString text16(const unsigned char* utf8) { return QString::fromUtf8(reinterpret_cast<const char*>(utf8)); }

// like(pattern, value [, escape]) with the Jet wildcards; LIKE on the
// connection calls it.
void jetLikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // As in standard SQL, a NULL pattern, value or escape makes the result NULL, so a WHERE clause
    // does not select the row.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    QChar escape;
    if (argc == 3) {
        const QString e = text16(sqlite3_value_text(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // Numbers are matched in the form the window shows them ("120", not "120.0").
    const QString value = sqlite3_value_type(argv[1]) == SQLITE_FLOAT ? fmtG(sqlite3_value_double(argv[1]))
                                                                      : text16(sqlite3_value_text(argv[1]));
    // SQLite turns "value LIKE pattern" into like(pattern, value), so argument 0 is the pattern.
    sqlite3_result_int(ctx, jetLike(text16(sqlite3_value_text(argv[0])), value, escape));
}

// Replaces the built-in LIKE on this connection only. SQLite tells functions apart by argument
// count, so the form with ESCAPE needs its own registration; without it that form would keep the
// built-in wildcards.
void registerFunctions(sqlite3* h) {
    sqlite3_create_function_v2(h, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetLikeFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(h, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetLikeFunction, nullptr,
                               nullptr, nullptr);
}

// Describes the latest failed call on the connection, so it has to be read before another call
// replaces the message.
QString sqliteError(sqlite3* h) { return QString::fromUtf8(sqlite3_errmsg(h)); }

// Doubling inner quotes keeps the name one identifier: a"b becomes "a""b".
QString sqlName(const QString& name) {
    QString t = name;
    t.replace(QChar('"'), QStringLiteral("\"\""));
    return '"' + t + '"';
}

// sqlite3_exec runs every statement in the text and stops at the first error. The message belongs
// to SQLite's allocator, so it is copied before sqlite3_free releases it.
void execSqlite(sqlite3* h, const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : sqliteError(h);
        sqlite3_free(message);
        throw DbFault{1, text};
    }
}

// Copies the reader's tables into the private database; the names of tables
// without columns go to `empty`.
void loadTables(sqlite3* h, const std::vector<TableData>& tables, QStringList* empty) {
    // One transaction spans all tables; otherwise each INSERT would be a transaction of its own.
    // If a step throws, open drops the session, and the half-filled in-memory database goes with
    // it.
    execSqlite(h, QStringLiteral("BEGIN"));
    for (const TableData& t : tables) {
        // SQLite cannot create a table without columns, so just the name is kept; tables and query
        // bring it back from that list.
        if (t.columns.empty()) {
            *empty << t.name;
            continue;
        }
        QStringList cols, marks;
        for (const ColumnData& c : t.columns) {
            cols << sqlName(c.name) + ' ' + c.declared;
            marks << QStringLiteral("?");
        }
        execSqlite(h, QStringLiteral("CREATE TABLE ") + sqlName(t.name) + " (" + cols.join(", ") + ")");
        if (t.columns.empty()) continue;
        const QByteArray insert =
            (QStringLiteral("INSERT INTO ") + sqlName(t.name) + " VALUES (" + marks.join(',') + ")").toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, insert.constData(), -1, &st, nullptr) != SQLITE_OK) throw DbFault{1, sqliteError(h)};
        for (const auto& row : t.rows) {
            // A statement that has been stepped must be reset before new values can be bound. Old
            // bindings survive the reset, but the loop below binds every column again.
            sqlite3_reset(st);
            for (int i = 0; i < static_cast<int>(t.columns.size()); ++i) {
                // A short row is filled up with NULL and surplus values are ignored: with three
                // columns, a row of two values gets NULL in the third.
                const QVariant v = i < static_cast<int>(row.size()) ? row[static_cast<size_t>(i)] : QVariant();
                if (!v.isValid() || v.isNull()) {
                    sqlite3_bind_null(st, i + 1);
                } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ||
                           v.typeId() == QMetaType::Bool) {
                    sqlite3_bind_int64(st, i + 1, v.toLongLong());
                } else if (v.typeId() == QMetaType::Double) {
                    sqlite3_bind_double(st, i + 1, v.toDouble());
                } else if (v.typeId() == QMetaType::QByteArray) {
                    const QByteArray b = v.toByteArray();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed
                    // because b is gone before the step.
                    sqlite3_bind_blob(st, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                } else {
                    // Any other type is stored as its text form.
                    const QByteArray b = v.toString().toUtf8();
                    sqlite3_bind_text(st, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(st) != SQLITE_DONE) {
                // The message is fetched before finalize, while it still describes this failure.
                const QString e = sqliteError(h);
                sqlite3_finalize(st);
                throw DbFault{1, e};
            }
        }
        sqlite3_finalize(st);
    }
    execSqlite(h, QStringLiteral("COMMIT"));
}

// Covers the readers whose files are copied into memory. SQLite and Odbc never get here from open,
// and the default refuses whatever is left.
ReadResult readFor(Reader reader, const QString& path) {
    switch (reader) {
        case Reader::Text: return readTextTable(path);
        case Reader::Jet: return readJetFile(path);
        case Reader::Excel: return readExcelFile(path);
        case Reader::DBase: return readDbfFile(path);
        case Reader::Paradox: return readParadoxFile(path);
        default: return {false, kCannotHandle, {}};
    }
}

// Maps Qt's type of an ODBC column to the field type and defined size that SQLite columns get from
// columnTypeFor. A type not listed keeps the numeric entry set first.
Field odbcField(const QSqlField& f) {
    using namespace fieldtype;
    Field r{f.name(), kNumeric, 19};
    switch (f.metaType().id()) {
        case QMetaType::Int: r = {f.name(), kInteger, 4}; break;
        case QMetaType::UInt: r = {f.name(), 19, 4}; break;
        case QMetaType::LongLong: r = {f.name(), kBigInt, 8}; break;
        case QMetaType::ULongLong: r = {f.name(), 21, 8}; break;
        case QMetaType::Short: r = {f.name(), kSmallInt, 2}; break;
        case QMetaType::Double: r = {f.name(), kDouble, 8}; break;
        case QMetaType::Float: r = {f.name(), kSingle, 4}; break;
        case QMetaType::Bool: r = {f.name(), kBoolean, 2}; break;
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime: r = {f.name(), kDate, 8}; break;
        case QMetaType::QByteArray:
            r = f.length() > 0 && f.length() < 8000 ? Field{f.name(), kVarBinary, f.length()}
                                                    : Field{f.name(), kLongBinary, 1073741823};
            break;
        case QMetaType::QString:
            // Only lengths from 1 to 7999 count as bounded text: 50 gives kVarChar with size 50,
            // while 8000 or an unknown length gives kLongText. Byte arrays follow the same split.
            r = f.length() > 0 && f.length() < 8000 ? Field{f.name(), kVarChar, f.length()}
                                                    : Field{f.name(), kLongText, 536870910};
            break;
        default: break;
    }
    return r;
}

// Brings ODBC values to the forms querySqlite delivers: 64-bit integers, doubles and text. Dates
// become yyyy-MM-dd text, the form displayText looks for in date fields.
QVariant plainValue(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
        case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UInt:
        case QMetaType::LongLong: return v.toLongLong();
        case QMetaType::Float: return v.toDouble();
        default: return v;
    }
}

}  // namespace

// ---- RecordSet ------------------------------------------------------------

void RecordSet::setAbsolutePosition(int pos1) {
    const int n = RecordCount();
    // Without rows the position is 0, and std::clamp must not be called with an upper bound below
    // the lower one. With 5 rows, 9 becomes 5 and 0 becomes 1.
    position_ = n == 0 ? 0 : std::clamp(pos1, 1, n);
}

void RecordSet::MoveNext() {
    // Can go one step past the last row and no further: with 3 rows it stops at 4, where value
    // returns nothing.
    if (position_ <= RecordCount()) ++position_;
}

void RecordSet::MovePrevious() {
    // Stops at 0, the place before the first row.
    if (position_ >= 1) --position_;
}

QVariant RecordSet::value(int index0) const {
    // The places before the first and after the last row are valid positions without a value, so
    // they give an empty QVariant rather than a fault.
    if (position_ < 1 || position_ > RecordCount() || index0 < 0 || index0 >= static_cast<int>(fields.size()))
        return {};
    return rows[static_cast<size_t>(position_) - 1][static_cast<size_t>(index0)];
}

// The match is exact, case included; of several fields with the same name the first one wins.
int RecordSet::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return static_cast<int>(i);
    return -1;
}

qint64 RecordSet::actualSize(int index0) const {
    const QVariant v = value(index0);
    // This also catches a bad index, for which value returns an empty QVariant, so the lookup in
    // fields further down stays in range.
    if (v.isNull() || !v.isValid()) return 0;
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray().size();
    // Text is measured in CP932 bytes, not characters: 日本 counts as 4.
    if (v.typeId() == QMetaType::QString) return toCp932(v.toString()).size();
    return fields[static_cast<size_t>(index0)].definedSize;
}

QString displayText(const QVariant& v, int type) {
    if (!v.isValid() || v.isNull()) return {};
    // Tested before the value's own type, because a Boolean field may arrive as an integer: 1 and
    // -1 both show as True.
    if (type == fieldtype::kBoolean) return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    switch (v.typeId()) {
        case QMetaType::Double: return fmtG(v.toDouble());
        case QMetaType::LongLong:
        case QMetaType::Int: return QString::number(v.toLongLong());
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QByteArray: return QString();
        default: break;
    }
    QString s = v.toString();
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})( \d{2}:\d{2}:\d{2})?$)"));
    if (type == fieldtype::kDate) {
        const auto m = iso.match(s);
        // 2024-03-05 10:20:30 becomes 2024/03/05 10:20:30. Without a time part the fourth capture
        // is empty, and text that does not match is shown as it stands.
        if (m.hasMatch()) s = m.captured(1) + '/' + m.captured(2) + '/' + m.captured(3) + m.captured(4);
    }
    return s;
}

// ---- DataSession -----------------------------------------------------------

QString odbcStringForPlan(const ConnectionPlan& plan, const QString& DtSrcName) {
    // Reads the DSN file from disk, so the keys open writes have to be there before this is
    // called.
    const OdbcString s = odbcConnectionString(readDsnFile(plan.dsnPath), DtSrcName);
    if (!s.ok) throw DbFault{5, s.error};
    return s.text;
}

std::unique_ptr<DataSession> DataSession::open(const SessionRequest& request) {
    // The session owns the connection from here on, so a throw further down runs the destructor,
    // which closes and removes what was set up.
    std::unique_ptr<DataSession> s(new DataSession);
    // An absolute name: a relative one starting "file:" would be read as a URI.
    const QString path = request.DtSrcName.isEmpty() ? QString() : QFileInfo(request.DtSrcName).absoluteFilePath();
    s->connection_ = QStringLiteral("zevra-db-%1").arg(++connectionCounter);
    s->readOnly_ = request.readOnly;
    if (!request.plan.dsnPath.isEmpty()) {
        s->reader_ = Reader::Odbc;
        const QString folder = QFileInfo(request.plan.dsnPath).absolutePath() + '/';
        DsnKeys keys{{QStringLiteral("DefaultDir"), folder}};
        // DBQ is the data file for these two names and the DSN file's folder for Txt.DSN; for
        // other names only DefaultDir is written.
        if (request.plan.dsnName == QLatin1String("Accss.DSN") || request.plan.dsnName == QLatin1String("Excl.DSN"))
            keys.push_back({QStringLiteral("DBQ"), path});
        else if (request.plan.dsnName == QLatin1String("Txt.DSN"))
            keys.push_back({QStringLiteral("DBQ"), folder});
        QString error;
        if (!writeDsnKeys(request.plan.dsnPath, keys, &error)) throw DbFault{75, error};
        const QString text = odbcStringForPlan(request.plan, path);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), s->connection_);
        db.setDatabaseName(text);
        // Connect options take effect only when set before the connection is opened.
        if (request.readOnly) db.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
        if (!db.open()) throw DbFault{1, db.lastError().text()};
        return s;
    }
    // By default the SQLite driver creates a missing file, so without this check a wrong path
    // would open as an empty database. An empty name fails here too.
    if (!QFileInfo(path).isFile()) throw DbFault{53, kFileNotOpen};
    s->reader_ = chooseReader(request.DBFlTyp, fileHead(path));
    if (s->reader_ == Reader::None) throw DbFault{5, kCannotHandle};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), s->connection_);
    if (s->reader_ == Reader::SQLite) {
        db.setDatabaseName(path);
        if (request.readOnly) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    } else {
        // An in-memory database belongs to its one connection, so sessions do not see each other's
        // tables and the copy disappears on closing.
        db.setDatabaseName(QStringLiteral(":memory:"));
    }
    if (!db.open()) throw DbFault{1, db.lastError().text()};
    // The handle is borrowed: the Qt driver owns it and closes it with the connection, so it must
    // not be closed here or used afterwards.
    auto* h = static_cast<sqlite3*>(s->sqlite_ = sqliteHandle(db));
    if (!h) throw DbFault{1, kCannotHandle};
    registerFunctions(h);
    if (s->reader_ == Reader::SQLite) {
        // Fails here, not at the first listing, when the file is no database.
        execSqlite(h, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return s;
    }
    const ReadResult read = readFor(s->reader_, path);
    if (!read.ok) throw DbFault{1, read.error};
    loadTables(h, read.tables, &s->emptyTables_);
    // Comes after loadTables, which has to write. From here on SQLite refuses changes to the copy,
    // which would not reach the source file anyway.
    execSqlite(h, QStringLiteral("PRAGMA query_only = ON"));
    return s;
}

DataSession::~DataSession() {
    {
        // The inner block ends this QSqlDatabase object before removeDatabase runs; Qt requires
        // that no copy of the connection is still in use then. Passing false keeps the lookup from
        // opening it.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase DataSession::database() const { return QSqlDatabase::database(connection_, false); }

QString DataSession::translate(const QString& jetSql, bool generated) const {
    // ODBC gets the standard dialect; the other readers run on SQLite, file or memory alike.
    const Translation t = translateJet(jetSql, reader_ == Reader::Odbc ? Dialect::Standard : Dialect::SQLite, generated);
    if (!t.ok) throw DbFault{5, t.error};
    return t.sql;
}

std::vector<TableEntry> DataSession::tables() {
    std::vector<TableEntry> list;
    if (reader_ == Reader::Odbc) {
        QSqlDatabase db = database();
        QStringList t = db.tables(QSql::Tables), v = db.tables(QSql::Views);
        t.sort();
        v.sort();
        for (const QString& n : t) list.push_back({n, QStringLiteral("TABLE")});
        for (const QString& n : v) list.push_back({n, QStringLiteral("VIEW")});
        return list;
    }
    // Names starting with sqlite_ are SQLite's own tables. The prefix is compared with substr
    // because LIKE on this connection goes through jetLikeFunction.
    const RecordSet rs = querySqlite(QStringLiteral("SELECT name, upper(type) FROM sqlite_master WHERE type IN "
                                                    "('table','view') AND substr(name,1,7) <> 'sqlite_' "
                                                    "ORDER BY name"),
                                     {});
    for (const auto& row : rs.rows) list.push_back({row[0].toString(), row[1].toString()});
    // These exist only in the list, not in sqlite_master, and follow the sorted names.
    for (const QString& name : emptyTables_) list.push_back({name, QStringLiteral("TABLE")});
    return list;
}

std::vector<ConstraintEntry> DataSession::constraints(const QString& table) {
    std::vector<ConstraintEntry> list;
    if (reader_ == Reader::Odbc) return list;
    const QString q = sqlName(table);
    QString ddl;
    {
        sqlite3_stmt* st = nullptr;
        auto* h = static_cast<sqlite3*>(sqlite_);
        if (sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE name = ?", -1, &st, nullptr) == SQLITE_OK) {
            const QByteArray n = table.toUtf8();
            sqlite3_bind_text(st, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)) ddl = text16(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    // Finds the first name in the CREATE text that stands directly before the given kind, and
    // takes off its quotes, brackets or backticks: CONSTRAINT [PK1] PRIMARY KEY gives PK1. An
    // unnamed constraint gives an empty string.
    const auto named = [&](const char* kind) {
        static const QString nameRe = QStringLiteral(R"(CONSTRAINT\s+("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|\w+)\s+)");
        const QRegularExpression re(nameRe + QLatin1String(kind), QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(ddl);
        if (!m.hasMatch()) return QString();
        QString n = m.captured(1);
        if (n.startsWith('"') || n.startsWith('[') || n.startsWith('`')) n = n.mid(1, n.size() - 2);
        return n;
    };
    const RecordSet info = querySqlite(QStringLiteral("PRAGMA table_info(") + q + ")", {});
    std::vector<std::pair<int, QString>> pk;
    // Column 5 of table_info is the place within the primary key, from 1, or 0 outside it.
    for (const auto& row : info.rows)
        if (row[5].toInt() > 0) pk.push_back({row[5].toInt(), row[1].toString()});
    // Puts a compound key in key order, not column order: for PRIMARY KEY (b, a) on a table (a,
    // b), b is listed first.
    std::sort(pk.begin(), pk.end());
    const QString pkName = named("PRIMARY\\s+KEY");
    for (const auto& [order, column] : pk) list.push_back({QStringLiteral("PRIMARY KEY"), pkName, column});
    const RecordSet fk = querySqlite(QStringLiteral("PRAGMA foreign_key_list(") + q + ")", {});
    const QString fkName = named("FOREIGN\\s+KEY");
    // Column 3 of foreign_key_list is the referring column in this table.
    for (const auto& row : fk.rows) list.push_back({QStringLiteral("FOREIGN KEY"), fkName, row[3].toString()});
    const QString checkName = named("CHECK");
    if (!checkName.isEmpty()) list.push_back({QStringLiteral("CHECK"), checkName, QString()});
    return list;
}

RecordSet DataSession::query(const QString& jetSql, bool generated, const std::function<bool()>& keepGoing) {
    QString sql = translate(jetSql, generated);
    if (reader_ == Reader::Odbc) return queryOdbc(sql, keepGoing);
    // The rows of one table keep their identity.
    static const QRegularExpression simple(QStringLiteral(R"(^SELECT \* FROM ("(?:[^"]|"")*")(\s.*)?$)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // Matched against the translated SQL, where group 1 is the table name still in its quotes.
    const auto m = simple.match(sql);
    QString table, alias;
    if (m.hasMatch()) {
        table = m.captured(1).mid(1, m.captured(1).size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        // SQLite doesn't know these tables and would fail on the name, so an empty set carrying
        // the table name is returned instead.
        if (emptyTables_.contains(table)) {
            RecordSet empty;
            empty.table = table;
            empty.MoveFirst();
            return empty;
        }
    }
    if (m.hasMatch() && reader_ == Reader::SQLite) {
        const RecordSet kind = querySqlite(
            QStringLiteral("SELECT type, sql FROM sqlite_master WHERE name = '") + quoteText(table) + "'", {});
        // Views and WITHOUT ROWID tables have no row id to ask for; selecting one there would fail
        // or mean nothing.
        const bool rowTable = kind.RecordCount() == 1 && kind.rows[0][0].toString() == QLatin1String("table") &&
                              !kind.rows[0][1].toString().contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
        if (rowTable) {
            const RecordSet info = querySqlite(QStringLiteral("PRAGMA table_info(") + m.captured(1) + ")", {});
            // A real column named like one of these hides the row id under that name, so the first
            // free one is used. If all three are taken, alias stays empty and the rows carry no
            // ids.
            for (const char* candidate : {"_rowid_", "rowid", "oid"}) {
                bool taken = false;
                for (const auto& row : info.rows)
                    taken = taken || row[1].toString().compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
                if (!taken) {
                    alias = QLatin1String(candidate);
                    break;
                }
            }
        }
        // "SELECT *" is 8 characters long, so mid(8) keeps the rest from FROM onwards: SELECT *
        // FROM "T" becomes SELECT _rowid_, * FROM "T".
        if (!alias.isEmpty()) sql = QStringLiteral("SELECT ") + alias + QStringLiteral(", *") + sql.mid(8);
    }
    RecordSet rs = querySqlite(sql, keepGoing);
    // Takes the added first column out of the fields and of each row again, so callers see just
    // the table's columns. rowIds[i] belongs to rows[i], an order that must be kept when rows are
    // moved.
    if (!alias.isEmpty() && !rs.fields.empty()) {
        rs.fields.erase(rs.fields.begin());
        rs.rowIds.reserve(rs.rows.size());
        for (auto& row : rs.rows) {
            rs.rowIds.push_back(row.front().toLongLong());
            row.erase(row.begin());
        }
    }
    if (m.hasMatch()) rs.table = table;
    return rs;
}

RecordSet DataSession::querySqlite(const QString& sql, const std::function<bool()>& keepGoing) {
    auto* h = static_cast<sqlite3*>(sqlite_);
    RecordSet rs;
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(h, utf8.constData(), static_cast<int>(utf8.size()), &st, nullptr) != SQLITE_OK)
        throw DbFault{1, sqliteError(h)};
    // Blank SQL or a mere comment prepares without error but gives no statement, so the result is
    // an empty set.
    if (!st) return rs;
    const int n = sqlite3_column_count(st);
    // Expressions such as count(*) have no declared type; they stay untyped here until a row
    // supplies a value.
    std::vector<bool> typed(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(st, i);
        Field f{QString::fromUtf8(sqlite3_column_name(st, i))};
        if (decl) {
            const ColumnType t = columnTypeFor(QString::fromUtf8(decl));
            f.type = t.type;
            f.definedSize = t.definedSize;
            typed[static_cast<size_t>(i)] = true;
        }
        rs.fields.push_back(f);
    }
    for (;;) {
        const int step = sqlite3_step(st);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            const QString e = sqliteError(h);
            sqlite3_finalize(st);
            throw DbFault{1, e};
        }
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // The storage type is read before the value, since it is undefined once SQLite has
            // converted the column.
            const int kind = sqlite3_column_type(st, i);
            QVariant v;
            switch (kind) {
                case SQLITE_INTEGER: v = static_cast<qlonglong>(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: v = sqlite3_column_double(st, i); break;
                case SQLITE_TEXT: v = text16(sqlite3_column_text(st, i)); break;
                case SQLITE_BLOB: {
                    const auto* data = static_cast<const char*>(sqlite3_column_blob(st, i));
                    // The bytes are copied, because SQLite's pointer is valid only until the next
                    // step or finalize.
                    v = QByteArray(data, sqlite3_column_bytes(st, i));
                    break;
                }
                default: break;
            }
            // The first value that is not NULL settles the type of an undeclared column; later
            // rows don't change it. A column with only NULLs keeps the defaults of Field.
            if (!typed[static_cast<size_t>(i)] && kind != SQLITE_NULL) {
                const ColumnType t = columnTypeForValue(kind);
                rs.fields[static_cast<size_t>(i)].type = t.type;
                rs.fields[static_cast<size_t>(i)].definedSize = t.definedSize;
                typed[static_cast<size_t>(i)] = true;
            }
            row[static_cast<size_t>(i)] = v;
        }
        rs.rows.push_back(std::move(row));
        // Asked after the row is stored, so stopping keeps that row and returns the rows read so
        // far as a normal result.
        if (keepGoing && !keepGoing()) break;
    }
    sqlite3_finalize(st);
    rs.MoveFirst();
    return rs;
}

RecordSet DataSession::queryOdbc(const QString& sql, const std::function<bool()>& keepGoing) {
    RecordSet rs;
    QSqlQuery q(database());
    // Has to be set before exec. The rows are read once from front to back, so the driver need not
    // keep them for moving back.
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw DbFault{1, q.lastError().text()};
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) rs.fields.push_back(odbcField(rec.field(i)));
    while (q.next()) {
        std::vector<QVariant> row(static_cast<size_t>(rec.count()));
        // Values are converted while the query is on their row, so the set stays usable after the
        // query is gone.
        for (int i = 0; i < rec.count(); ++i) row[static_cast<size_t>(i)] = plainValue(q.value(i));
        rs.rows.push_back(std::move(row));
        if (keepGoing && !keepGoing()) break;
    }
    rs.MoveFirst();
    return rs;
}

void DataSession::execute(const QString& jetSql) {
    if (queryOnly()) throw DbFault{5, kCannotChange};
    // Not every driver keeps a read-only connection from changing data.
    if (readOnly_ && reader_ == Reader::Odbc) throw DbFault{5, kDataChangeOff};
    const QString sql = translate(jetSql, false);
    if (reader_ == Reader::Odbc) {
        QSqlQuery q(database());
        if (!q.exec(sql)) throw DbFault{1, q.lastError().text()};
        return;
    }
    // A SQLite file opened read-only needs no check of its own here: SQLite refuses the change and
    // execSqlite throws its message.
    execSqlite(static_cast<sqlite3*>(sqlite_), sql);
}

}  // namespace zevra::db
