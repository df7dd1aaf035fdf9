/*
 * Copies a table from another data file, a text file or a spreadsheet into an SQLite file as a new
 * table, and creates such files. The copies check the destination first and the source path next,
 * before a connection is opened. An SQLite source is copied inside the engine through ATTACH;
 * other sources are read into memory and go through writeTable. Both ways write in one
 * transaction, on a connection that lives only for that command.
 */
#include "database/table_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include "database/messages.h"
#include "database/table_data.h"

namespace zevra::db {
namespace {

// An SQLite connection of its own for one command, removed afterwards.
class Connection {
public:
    // Qt keeps connections by name, so the UUID gives this one a name of its own. Opening may
    // fail; callers ask ok() before running a statement.
    explicit Connection(const QString& path)
        : name_(QStringLiteral("zevra_copy_") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
            // URIs let the source be attached read-only.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
            db.setDatabaseName(QFileInfo(path).absoluteFilePath());
            open_ = db.open();
        }
    }
    ~Connection() {
        {
            // The handle must be gone before removeDatabase, hence the inner block; `false` keeps
            // the lookup from opening the connection again. For the same reason callers declare
            // their handles and queries after the Connection, so that they are destroyed before
            // it.
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (db.isValid()) db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool ok() const { return open_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    bool open_ = false;
};

EditResult fail(const QString& m) { return EditResult{false, m}; }

EditResult copied(const QString& table) { return EditResult{true, kCopiedPrefix + table + kCopiedSuffix}; }

EditResult checkDest(const QString& dest, const QString& newTable) {
    if (dest.isEmpty()) return fail(kNoDestPath);
    if (newTable.isEmpty()) return fail(kNoNewTable);
    if (!validIdentifier(newTable)) return fail(kBadName + newTable);
    // The file must already exist, so opening it later does not create a stray database.
    if (!isSqliteFile(dest)) return fail(kDestNotDataFile + dest);
    return EditResult{true, {}};
}

// The rows of a read table written as a new table of `dest`, in one transaction.
EditResult writeTable(const QString& dest, const QString& newTable, const TableData& t) {
    Connection c(dest);
    if (!c.ok()) return fail(kDestNotDataFile + dest);
    QSqlDatabase db = c.db();
    // SQLite takes CREATE TABLE into the transaction too, so a failed insert also undoes the new
    // table.
    if (!db.transaction()) return fail(kRolledBack + db.lastError().text());
    QStringList cols, marks;
    for (const ColumnData& col : t.columns) {
        cols << sqlName(col.name) + ' ' + col.declared;
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db);
    // With no columns no statement is run, and kNoFields is reported below instead of a database
    // message.
    bool ok = !cols.isEmpty() && q.exec(QStringLiteral("CREATE TABLE ") + sqlName(newTable) + " (" + cols.join(", ") + ")");
    ok = ok && q.prepare(QStringLiteral("INSERT INTO ") + sqlName(newTable) + " VALUES (" + marks.join(',') + ")");
    for (size_t r = 0; ok && r < t.rows.size(); ++r) {
        // Goes by the columns, not the row: a short row is filled with NULL, surplus cells are
        // ignored, and no value of the row before stays bound.
        for (size_t i = 0; i < t.columns.size(); ++i)
            q.bindValue(static_cast<int>(i), i < t.rows[r].size() ? t.rows[r][i] : QVariant());
        ok = q.exec();
    }
    if (!ok) {
        const QString e = cols.isEmpty() ? kNoFields : q.lastError().databaseText();
        db.rollback();
        return fail(kRolledBack + e);
    }
    if (!db.commit()) {
        // Taken before the rollback, which may replace the connection's last error.
        const QString e = db.lastError().text();
        db.rollback();
        return fail(kRolledBack + e);
    }
    return copied(newTable);
}

// The first match wins. The pointer leads into `read`, which has to outlive it.
const TableData* findTable(const ReadResult& read, const QString& name) {
    for (const TableData& t : read.tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

}  // namespace

// Only the first count - 1 commas divide; the last part keeps any others. With count 3, "a.mdb, T,
// x,y" gives a.mdb, T and "x,y". When a comma is missing, `parts` holds what was found until then.
bool argumentParts(const QString& argument, int count, QStringList& parts, QString& message) {
    parts.clear();
    QString rest = argument;
    for (int k = 1; k < count; ++k) {
        const int comma = rest.indexOf(',');
        if (comma < 0) {
            message = kNoCommaPart;
            return false;
        }
        parts << rest.left(comma).trimmed();
        rest = rest.mid(comma + 1);
    }
    parts << rest.trimmed();
    return true;
}

bool isSqliteFile(const QString& path) {
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(16);
    // SQLite treats a zero-length file as an empty database, so such a file passes.
    return head.isEmpty() || head == QByteArray("SQLite format 3\0", 16);
}

EditResult copyDataTable(const QString& dest, const QString& newTable0, const QString& sourcePath,
                         const QString& sourceTable0) {
    const QString newTable = unbracket(newTable0), sourceTable = unbracket(sourceTable0);
    if (EditResult r = checkDest(dest, newTable); !r.ok) return r;
    if (sourcePath.isEmpty()) return fail(kNoSourcePath);
    if (sourceTable.isEmpty()) return fail(kNoSourceTable);
    if (!QFileInfo(sourcePath).isFile()) return fail(kSourceMissing);
    if (!isSqliteFile(sourcePath)) {
        const ReadResult read = readJetFile(sourcePath);
        if (!read.ok) return fail(read.error);
        const TableData* t = findTable(read, sourceTable);
        if (!t) return fail(kTableMissing + sourceTable);
        return writeTable(dest, newTable, *t);
    }
    Connection c(dest);
    if (!c.ok()) return fail(kDestNotDataFile + dest);
    QSqlDatabase db = c.db();
    QSqlQuery q(db);
    // The source is attached read-only: a copy never changes it, nor creates it.
    const QString uri = QStringLiteral("file:") + QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(sourcePath).absoluteFilePath(), "/")) +
                        QStringLiteral("?mode=ro");
    // The path is percent-encoded apart from its slashes, so a ? or # in a file name does not
    // start another part of the URI: a?b.mdb becomes a%3Fb.mdb. ATTACH comes before the
    // transaction begins, DETACH after it has ended.
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS zsrc"));
    q.addBindValue(uri);
    if (!q.exec()) return fail(kRolledBack + q.lastError().databaseText());
    EditResult result;
    {
        // The block ends this query before DETACH, which fails while a statement still reads from
        // zsrc.
        QSqlQuery kind(db);
        // Finds the name in any ASCII case and hands on the spelling stored in the source.
        kind.prepare(QStringLiteral("SELECT name FROM zsrc.sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"));
        kind.addBindValue(sourceTable);
        if (!kind.exec() || !kind.next()) {
            result = fail(kTableMissing + sourceTable);
        } else if (!db.transaction()) {
            result = fail(kRolledBack + db.lastError().text());
        } else {
            QSqlQuery copy(db);
            // CREATE TABLE AS brings over column names and rows, but no keys, constraints or
            // indexes; a view turns into a plain table.
            if (!copy.exec(QStringLiteral("CREATE TABLE main.") + sqlName(newTable) + " AS SELECT * FROM zsrc." +
                           sqlName(kind.value(0).toString()))) {
                result = fail(kRolledBack + copy.lastError().databaseText());
                db.rollback();
            } else if (!db.commit()) {
                result = fail(kRolledBack + db.lastError().text());
                db.rollback();
            } else {
                result = copied(newTable);
            }
        }
    }
    QSqlQuery detach(db);
    detach.exec(QStringLiteral("DETACH DATABASE zsrc"));
    return result;
}

EditResult copyTextTable(const QString& dest, const QString& newTable0, const QString& textPath) {
    const QString newTable = unbracket(newTable0);
    if (EditResult r = checkDest(dest, newTable); !r.ok) return r;
    if (textPath.isEmpty()) return fail(kNoTextFile);
    if (!QFileInfo(textPath).isFile()) return fail(kSourceMissing);
    const ReadResult read = readTextTable(textPath);
    // Also covers a reader that succeeds without a table, as front() needs at least one.
    if (!read.ok || read.tables.empty()) return fail(read.error.isEmpty() ? kFileBroken : read.error);
    return writeTable(dest, newTable, read.tables.front());
}

EditResult copyExcelTable(const QString& dest, const QString& newTable0, const QString& excelPath, const QString& sheet0) {
    const QString newTable = unbracket(newTable0);
    if (EditResult r = checkDest(dest, newTable); !r.ok) return r;
    if (excelPath.isEmpty()) return fail(kNoExcelPath);
    QString sheet = unbracket(sheet0);
    if (sheet.isEmpty()) return fail(kNoSheet);
    if (!QFileInfo(excelPath).isFile()) return fail(kSourceMissing);
    const ReadResult read = readExcelFile(excelPath);
    if (!read.ok) return fail(read.error);
    const TableData* t = findTable(read, sheet);
    // The name as given goes first, then the other form of a trailing $: Sheet1$ also finds
    // Sheet1, and Sheet1 also finds Sheet1$.
    if (!t && sheet.endsWith('$')) t = findTable(read, sheet.chopped(1));
    if (!t) t = findTable(read, sheet + '$');
    if (!t) return fail(kTableMissing + sheet);
    return writeTable(dest, newTable, *t);
}

EditResult createDataFile(const QString& argument, const QString& folder) {
    const QString a = argument.trimmed();
    if (a.isEmpty()) return fail(kNoFileArgument);
    // An argument with / or : is used as a path as it stands; a bare name goes into `folder`.
    const QString path = a.contains('/') || a.contains(':') ? a : QDir(folder).filePath(a);
    if (!path.endsWith(QLatin1String(".MDB"), Qt::CaseInsensitive)) return fail(kNotMdb);
    QFile f(path);
    // Made with NewOnly: an existing file, even one appearing meanwhile, is never replaced.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return fail(QFileInfo::exists(path) ? kFileExists + path : kWriteFailed + f.errorString());
    }
    f.close();
    Connection c(path);
    QSqlQuery q(c.db());
    // A header is written with the first change; the file then names itself as a database.
    if (!c.ok() || !q.exec(QStringLiteral("PRAGMA user_version = 1")) || !q.exec(QStringLiteral("PRAGMA user_version = 0"))) {
        const QString e = q.lastError().text();
        // NewOnly succeeded above, so the file removed here is the one this call made, not an
        // older one.
        QFile::remove(path);
        return fail(kWriteFailed + e);
    }
    return EditResult{true, path + kCreated};
}

}  // namespace zevra::db
