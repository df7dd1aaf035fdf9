/*
 * Changes the schema and rows of an SQLite data file through Qt's SQL classes and reports the
 * outcome as an EditResult with a message for the user. Typed names lose their brackets, are
 * checked and then quoted for the SQL text, while cell values are bound. Writes run inside a
 * Transaction object, which undoes them unless commit() succeeds, so an early return leaves the
 * file as it was. Columns, tables and views are added, dropped or renamed with one statement. A
 * constraint change instead takes the stored CREATE TABLE text apart, edits its list of items and
 * rebuilds the table from it.
 */
#include "database/table_edit.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

#include "common/numfmt.h"
#include "database/field_types.h"
#include "database/jet_sql.h"
#include "database/messages.h"

namespace zevra::db {
namespace {

// A token of SQLite DDL: its text as written and, for names, the name itself.
struct Token {
    QString text;
    QString word;  // upper-case bare word, or the unquoted name for quoted names
    // True for quoted names and also for bare words and numbers; false for '...' literals and
    // punctuation.
    bool name = false;
    int begin = 0, end = 0;  // 0-based, end exclusive
};

// Cuts SQL text into tokens and drops blanks and comments. The offsets point into `s`, so callers
// can cut the original text at a token's edge. An unclosed quote or block comment sets *ok to
// false and returns the tokens read so far.
std::vector<Token> tokenize(const QString& s, bool* ok) {
    std::vector<Token> out;
    *ok = true;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        Token t;
        t.begin = i;
        if (c == '"' || c == '`' || c == '[' || c == '\'') {
            const QChar close = c == '[' ? QChar(']') : c;
            QString inner;
            int j = i + 1;
            for (;;) {
                if (j >= n) { *ok = false; return out; }
                if (s[j] == close) {
                    // A doubled quote stands for one quote inside the name, so "a""b" gives the
                    // word a"b. Square brackets have no such escape and end at the first ].
                    if (close != ']' && j + 1 < n && s[j + 1] == close) { inner += close; j += 2; continue; }
                    break;
                }
                inner += s[j++];
            }
            t.end = j + 1;
            // A '...' literal is text and not a name. Its word stays empty, so it cannot match a
            // keyword or a constraint name.
            t.name = c != '\'';
            t.word = t.name ? inner : QString();
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            int j = i;
            while (j < n && s[j] != '\n') ++j;
            // Stops on the line end itself, which the blank test at the top of the loop then
            // skips.
            i = j;
            continue;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const int j = s.indexOf(QStringLiteral("*/"), i + 2);
            if (j < 0) { *ok = false; return out; }
            i = j + 2;
            continue;
        } else if (c.isLetterOrNumber() || c == '_' || c.unicode() > 127) {
            // Digits may start a word here, so the 10 of TEXT(10) is one token. A $ counts only
            // after the first character.
            int j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == '_' || s[j] == '$' || s[j].unicode() > 127)) ++j;
            t.end = j;
            t.word = s.mid(i, j - i).toUpper();
            t.name = true;
        } else {
            // Any other character is a token by itself, so brackets and commas can be compared
            // directly, and <= comes out as two tokens.
            t.end = i + 1;
        }
        t.text = s.mid(t.begin, t.end - t.begin);
        out.push_back(t);
        i = t.end;
    }
    return out;
}

// `w` must be given in upper case, because bare words are stored that way. The first character is
// tested so that a column named "CHECK" or [CHECK] is not mistaken for the keyword.
bool isKeyword(const Token& t, const char* w) { return !t.text.isEmpty() && t.text[0] != '"' && t.text[0] != '[' && t.text[0] != '`' && t.word == QLatin1String(w); }

// Runs statements in one transaction; the first failure rolls all back.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db) : db_(db) { open_ = db_.transaction(); }
    // The rollback happens here and not in exec(): a caller only has to return without a commit,
    // and everything since the constructor is undone.
    ~Transaction() { if (open_) db_.rollback(); }
    bool ok() const { return open_; }
    bool exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(db_);
        if (!q.prepare(sql)) { error_ = q.lastError().databaseText(); return false; }
        // Values fill the ? marks by position, so the list must be in the order of the marks in
        // `sql`.
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec()) { error_ = q.lastError().databaseText(); return false; }
        affected_ = q.numRowsAffected();
        // -1 means that the driver gave no row id for the last statement.
        lastId_ = q.lastInsertId().isValid() ? q.lastInsertId().toLongLong() : -1;
        return true;
    }
    bool commit() {
        // When the commit fails, open_ stays true, so the destructor still rolls back.
        if (!db_.commit()) { error_ = db_.lastError().databaseText(); return false; }
        open_ = false;
        return true;
    }
    // Falls back to the connection's own error when no statement has failed, as when the
    // transaction could not be started.
    QString error() const { return error_.isEmpty() ? db_.lastError().text() : error_; }
    int affected() const { return affected_; }
    qint64 lastId() const { return lastId_; }

private:
    // Copies of a QSqlDatabase share one connection, so queries that callers make on their own
    // copy also run inside this transaction.
    QSqlDatabase db_;
    bool open_ = false;
    QString error_;
    int affected_ = 0;
    qint64 lastId_ = -1;
};

EditResult fail(const QString& message) { return EditResult{false, message}; }
// Reads the error while `t` is still alive; the rollback itself follows when the caller returns
// and `t` is destroyed.
EditResult rolledBack(const Transaction& t) { return fail(kRolledBack + t.error()); }
EditResult done(const QString& message) { return EditResult{true, message}; }

// Gives the first column of the first row. A failed query and an empty result both return an
// invalid QVariant, which callers then read as 0 or as an empty string.
QVariant scalar(QSqlDatabase db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (q.exec() && q.next()) return q.value(0);
    return {};
}

// "table" or "view" for an object of the file; empty when there is none.
QString objectKind(QSqlDatabase db, const QString& name) {
    // SQLite compares object names without regard to case, so the lookup does too. An index or
    // trigger of that name returns its own kind, which checkTable() refuses like a view.
    return scalar(db, QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {name}).toString();
}

QStringList columnsOf(QSqlDatabase db, const QString& table) {
    QStringList out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA table_info(") + sqlName(table) + ")"))
        while (q.next()) out << q.value(1).toString();
    return out;
}

bool hasColumn(QSqlDatabase db, const QString& table, const QString& column) {
    for (const QString& c : columnsOf(db, table))
        if (c.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// An ok result with an empty message lets the caller go on. Otherwise the message carries the kind
// that was found, which is empty when the file has no such object.
EditResult checkTable(QSqlDatabase db, const QString& table) {
    if (table.isEmpty()) return fail(kSelectTable);
    if (objectKind(db, table) != QLatin1String("table")) return fail(kNotTablePrefix + objectKind(db, table) + ")");
    return done({});
}

struct SchemaObject {
    QString type, name, sql;
};

// `where` becomes part of the SQL text, so pass only fixed text there and put names in `values`.
// The rows are copied out before returning, so no open query stands in the way of the schema
// changes that follow.
std::vector<SchemaObject> schemaObjects(QSqlDatabase db, const QString& where, const QVariantList& values) {
    std::vector<SchemaObject> out;
    QSqlQuery q(db);
    // The indexes that SQLite makes for PRIMARY KEY and UNIQUE have no SQL text. They are left out
    // because creating the table makes them again.
    q.prepare(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND ") + where +
              QStringLiteral(" ORDER BY rowid"));
    for (const QVariant& v : values) q.addBindValue(v);
    if (q.exec())
        while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

// The column list items with the constraint `name` taken out; false when
// no item declares it.
bool removeConstraint(QStringList& items, const QString& name) {
    for (int k = 0; k < items.size(); ++k) {
        bool ok = false;
        const QString item = items[k];
        const std::vector<Token> t = tokenize(item, &ok);
        if (!ok) return false;
        // Stops one short of the end because CONSTRAINT has to be followed by its name.
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            if (!isKeyword(t[i], "CONSTRAINT") || t[i + 1].word.compare(name, Qt::CaseInsensitive) != 0) continue;
            if (i == 0) {  // a table constraint: the whole item goes
                items.removeAt(k);
                return true;
            }
            // A column constraint: up to the next constraint of the column.
            size_t j = i + 2;
            // Keywords inside brackets belong to the constraint's own expression, so the search
            // for its end looks only at depth 0.
            int depth = 0;
            for (; j < t.size(); ++j) {
                if (t[j].text == "(") ++depth;
                else if (t[j].text == ")") --depth;
                if (depth > 0) continue;
                const Token& w = t[j];
                // The constraint's own first word, at i + 2, must not end it. With c removed, "a"
                // INTEGER CONSTRAINT c CHECK (a > 0) NOT NULL is cut from CONSTRAINT up to NOT and
                // leaves "a" INTEGER NOT NULL. NOT ends the constraint only before NULL, so NOT
                // DEFERRABLE stays part of a foreign key, and the NULL of ON DELETE SET NULL does
                // not end it either.
                if (j > i + 2 &&
                    (isKeyword(w, "CONSTRAINT") || isKeyword(w, "PRIMARY") || isKeyword(w, "UNIQUE") ||
                     isKeyword(w, "CHECK") || isKeyword(w, "DEFAULT") || isKeyword(w, "COLLATE") ||
                     isKeyword(w, "REFERENCES") || isKeyword(w, "GENERATED") ||
                     (isKeyword(w, "NOT") && j + 1 < t.size() && isKeyword(t[j + 1], "NULL")) ||
                     (isKeyword(w, "NULL") && !isKeyword(t[j - 1], "SET") && !isKeyword(t[j - 1], "NOT"))))
                    break;
            }
            const int from = t[i].begin;
            // With no further constraint in the column, the cut runs to the end of the item.
            const int to = j < t.size() ? t[j].begin : item.size();
            items[k] = (item.left(from) + item.mid(to)).trimmed();
            return true;
        }
    }
    return false;
}

// Finds the key whether it is written on a column or as a table constraint, since both contain the
// two words side by side.
bool declaresPrimaryKey(const QStringList& items) {
    for (const QString& item : items) {
        bool ok = false;
        const std::vector<Token> t = tokenize(item, &ok);
        for (size_t i = 0; i + 1 < t.size(); ++i)
            if (isKeyword(t[i], "PRIMARY") && isKeyword(t[i + 1], "KEY")) return true;
    }
    return false;
}

// Tries the removal on a copy, so `items` stays unchanged and a name counts as taken exactly when
// dropConstraint() could find it.
bool constraintNamed(const QStringList& items, const QString& name) {
    QStringList copy = items;
    return removeConstraint(copy, name);
}

// Rebuilds `table` with the column list `items` (the way SQLite changes a
// table's constraints), in one transaction; the rows, indexes, triggers and
// views come back, and the foreign keys of the table and of the tables that
// refer to it must hold afterwards.
EditResult rebuild(QSqlDatabase db, const QString& table, const QString& head, const QStringList& items,
                   const QString& tail, const QString& doneText) {
    // The setting is remembered so that it is switched on again only if it was on. SQLite ignores
    // a change of foreign_keys inside a transaction, so it must be made before one starts. With it
    // off, DROP TABLE does not delete or refuse rows on behalf of tables that refer to this one.
    const bool foreignKeys = scalar(db, QStringLiteral("PRAGMA foreign_keys")).toInt() == 1;
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // With this on, the rename below does not rewrite or check the rest of the schema, so
    // references in other tables keep pointing to the table's name.
    pragma.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    EditResult result;
    {
        Transaction t(db);
        const QString temp = QStringLiteral("zevra_rebuild_") + table;
        // Read before the table is dropped, because DROP TABLE also removes its indexes and
        // triggers from the schema.
        const auto own = schemaObjects(db, QStringLiteral("tbl_name = ? COLLATE NOCASE AND type IN ('index','trigger')"), {table});
        const auto views = schemaObjects(db, QStringLiteral("type = 'view'"), {});
        // The copy names its columns on both sides, so values are matched by name and do not
        // depend on the order of the new item list.
        const QStringList cols = columnsOf(db, table);
        QStringList quoted;
        for (const QString& c : cols) quoted << sqlName(c);
        const QString list = quoted.join(QStringLiteral(", "));
        Q_UNUSED(head);
        // Each step runs only if the ones before it succeeded, so the error in `t` is that of the
        // first failure.
        bool ok = t.ok();
        for (const auto& v : views) ok = ok && t.exec(QStringLiteral("DROP VIEW ") + sqlName(v.name));
        // The new table is made and filled under a temporary name while the old one still exists.
        // `tail` keeps what followed the closing bracket, such as WITHOUT ROWID.
        ok = ok && t.exec(QStringLiteral("CREATE TABLE ") + sqlName(temp) + " (" + items.join(QStringLiteral(", ")) + ")" + tail);
        // Existing rows meet the new constraints here: a duplicate in a new primary key or a row
        // that fails a new CHECK stops the copy, and the rebuild is rolled back.
        ok = ok && t.exec(QStringLiteral("INSERT INTO ") + sqlName(temp) + " (" + list + ") SELECT " + list +
                              " FROM " + sqlName(table));
        ok = ok && t.exec(QStringLiteral("DROP TABLE ") + sqlName(table));
        ok = ok && t.exec(QStringLiteral("ALTER TABLE ") + sqlName(temp) + " RENAME TO " + sqlName(table));
        // Only now can these be made again: their SQL names the final table, and their own names
        // were taken until the old table was dropped.
        for (const auto& o : own) ok = ok && t.exec(o.sql);
        for (const auto& v : views) ok = ok && t.exec(v.sql);
        if (!ok) {
            result = rolledBack(t);
        } else {
            // The table's own foreign keys, then those that refer to it.
            QStringList check{table};
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
                while (q.next()) check << q.value(0).toString();
            bool broken = false;
            for (const QString& name : check) {
                QSqlQuery fk(db);
                if (!fk.exec(QStringLiteral("PRAGMA foreign_key_check(") + sqlName(name) + ")")) {
                    broken = true;
                    break;
                }
                // For the changed table, any reported row counts. For other tables only rows whose
                // parent (field 2) is the changed table count, so older breaks between unrelated
                // tables do not block the change.
                while (fk.next())
                    if (name.compare(table, Qt::CaseInsensitive) == 0 ||
                        fk.value(2).toString().compare(table, Qt::CaseInsensitive) == 0)
                        broken = true;
                if (broken) break;
            }
            // Nothing is committed on this path, so the end of the block undoes the whole rebuild.
            if (broken) result = fail(kForeignKeyBroken);
            else if (!t.commit()) result = rolledBack(t);
            else result = done(doneText);
        }
    }
    pragma.exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    if (foreignKeys) pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    return result;
}

// The pieces of a CREATE TABLE statement. For CREATE TABLE "T" ("a" INTEGER, "b" TEXT) STRICT,
// `head` is the text before the opening bracket, `items` holds the two column definitions and
// `tail` is the text after the closing bracket.
struct TableParts {
    QString head, tail;
    QStringList items;
};

// Returns false when the file has no such table or its stored SQL cannot be split; callers then
// report that the table cannot be handled.
bool tableParts(QSqlDatabase db, const QString& table, TableParts& p) {
    const QString sql =
        scalar(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table})
            .toString();
    return !sql.isEmpty() && splitCreateTable(sql, p.head, p.items, p.tail);
}

// A condition for CHECK: one expression, its brackets balanced.
bool checkedCondition(const QString& condition, QString& sql) {
    const Translation tr = translateJet(condition, Dialect::SQLite, true);
    if (!tr.ok) return false;
    bool ok = false;
    const std::vector<Token> t = tokenize(tr.sql, &ok);
    if (!ok || t.empty()) return false;
    int depth = 0;
    for (const Token& k : t) {
        if (k.text == "(") ++depth;
        // Equal counts are not enough: a) OR (b has one bracket of each kind but would close the
        // CHECK early. Its first bracket takes the depth to -1 and the condition is refused.
        if (k.text == ")" && --depth < 0) return false;
        // SQLite allows no subquery in a CHECK constraint.
        if (isKeyword(k, "SELECT")) return false;
    }
    if (depth != 0) return false;
    sql = tr.sql;
    return true;
}

}  // namespace

// Takes off one pair of brackets and the blanks around it: [My Table] gives My Table. Blanks
// inside the brackets are kept, so [ a ] gives a name that validIdentifier() refuses.
QString unbracket(const QString& name) {
    const QString s = name.trimmed();
    if (s.size() >= 2 && s.startsWith('[') && s.endsWith(']')) return s.mid(1, s.size() - 2);
    return s;
}

// Accepts 1 to 128 characters with no outer blanks, control characters or square brackets, since
// brackets mark names in typed arguments. The prefix sqlite_ is reserved by SQLite. Double quotes
// are allowed because sqlName() doubles them.
bool validIdentifier(const QString& name) {
    if (name.isEmpty() || name.size() > 128 || name.trimmed() != name) return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == '[' || c == ']') return false;
    return !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// Used wherever a name must stand in SQL text, since only values can be bound. The name a"b
// becomes "a""b".
QString sqlName(const QString& name) {
    QString s = name;
    s.replace('"', QStringLiteral("\"\""));
    return '"' + s + '"';
}

// Returns the type in the one form that goes into SQL, or an empty string when it is refused. The
// pattern covers the whole text, so only a known word and at most two numbers get through: varchar
// ( 20 ) becomes VARCHAR(20).
QString checkedColumnType(const QString& typed) {
    static const QRegularExpression form(QStringLiteral(R"(^\s*([A-Za-z]+)(?:\s*\(\s*(\d{1,5})(?:\s*,\s*(\d{1,3}))?\s*\))?\s*$)"));
    const QRegularExpressionMatch m = form.match(typed);
    if (!m.hasMatch()) return {};
    const QString word = m.captured(1).toUpper();
    // Words that may carry a size. VARCHAR and the others missing from `plain` are refused without
    // one, while TEXT, DECIMAL, NUMERIC and FLOAT work both ways.
    static const QStringList sized{"TEXT", "VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "BINARY", "VARBINARY",
                                   "DECIMAL", "NUMERIC", "FLOAT"};
    static const QStringList plain{"LONG", "INTEGER", "INT", "SHORT", "SMALLINT", "BYTE", "TINYINT", "BIGINT",
                                   "SINGLE", "REAL", "DOUBLE", "FLOAT", "CURRENCY", "MONEY", "DATETIME", "DATE",
                                   "TIME", "TIMESTAMP", "TEXT", "LONGTEXT", "MEMO", "NOTE", "BIT", "YESNO",
                                   "LOGICAL", "BOOLEAN", "LONGBINARY", "IMAGE", "BLOB", "GUID", "DECIMAL",
                                   "NUMERIC", "COUNTER", "AUTOINCREMENT"};
    if (m.capturedLength(2) > 0) {
        // A size on any other word is an error and is not dropped silently: LONG(4) is refused.
        if (!sized.contains(word)) return {};
        QString out = word + '(' + m.captured(2);
        if (m.capturedLength(3) > 0) out += ',' + m.captured(3);
        return out + ')';
    }
    if (!plain.contains(word)) return {};
    // An autonumber column: the engine numbers INTEGER PRIMARY KEY rows itself.
    if (word == QLatin1String("COUNTER") || word == QLatin1String("AUTOINCREMENT")) return QStringLiteral("INTEGER");
    return word;
}

// Splits at the commas directly inside the outer brackets. In t (a DECIMAL(10,2), b TEXT) the
// comma between 10 and 2 is at depth 2, so the items are a DECIMAL(10,2) and b TEXT. The outputs
// are complete only when it returns true.
bool splitCreateTable(const QString& createSql, QString& head, QStringList& items, QString& tail) {
    bool ok = false;
    const std::vector<Token> t = tokenize(createSql, &ok);
    if (!ok) return false;
    int depth = 0, open = -1, start = -1;
    items.clear();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].text == "(") {
            if (depth++ == 0) { open = t[i].begin; start = t[i].end; }
        } else if (t[i].text == ")") {
            if (--depth == 0) {
                items << createSql.mid(start, t[i].begin - start).trimmed();
                head = createSql.left(open);
                tail = createSql.mid(t[i].end);
                // An empty item, from empty brackets or a stray comma, makes the split fail.
                // QString() compares equal to an empty string, so contains() finds it.
                return !items.contains(QString());
            }
        } else if (t[i].text == "," && depth == 1) {
            items << createSql.mid(start, t[i].begin - start).trimmed();
            start = t[i].end;
        }
    }
    return false;
}

// Reads a definition of the form name (column type, column type). On false, `message` says why,
// and `out` may already hold the name and the columns before the bad one.
bool parseTableDefinition(const QString& argument, TableDefinition& out, QString& message) {
    const QString a = argument.trimmed();
    const int open = a.indexOf('(');
    // Position 0 would mean a bracket with no table name before it, so it is refused together with
    // a missing bracket.
    if (open <= 0 || !a.endsWith(')')) { message = kNoDataType; return false; }
    const QChar before = a[open - 1];
    out.name = unbracket(a.left(open));
    // The name may touch the bracket, as in T(a LONG), or be followed by a blank. Other white
    // space before the bracket, such as a tab, is refused.
    if (!(before == ' ' || before == ']' || a.left(open).trimmed() == a.left(open)) || !validIdentifier(out.name)) {
        message = kBadName + a.left(open).trimmed();
        return false;
    }
    out.columns.clear();
    const QStringList parts = a.mid(open + 1, a.size() - open - 2).split(',');
    for (const QString& part : parts) {
        const QString p = part.trimmed();
        if (p.isEmpty()) { message = kNoColumnName; return false; }
        QString name, type;
        if (p.startsWith('[')) {
            // Brackets let a column name hold blanks: [My Col] TEXT(20) gives the name My Col and
            // the type TEXT(20). Without them the name ends at the first blank.
            const int close = p.indexOf(']');
            if (close < 0) { message = kBadName + p; return false; }
            name = p.mid(1, close - 1);
            type = p.mid(close + 1).trimmed();
        } else {
            const int blank = p.indexOf(' ');
            name = blank < 0 ? p : p.left(blank);
            type = blank < 0 ? QString() : p.mid(blank + 1).trimmed();
        }
        if (!validIdentifier(name)) { message = kBadName + name; return false; }
        if (type.isEmpty()) { message = kNoDataType; return false; }
        const QString checked = checkedColumnType(type);
        if (checked.isEmpty()) { message = kBadType + type; return false; }
        out.columns.emplace_back(name, checked);
    }
    return true;
}

namespace edit {

// The column and the type are both checked before they join the SQL text. The order of the checks
// decides which message the user sees when several things are wrong.
EditResult addColumn(QSqlDatabase db, const QString& table, const QString& column0, const QString& type) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    const QString column = unbracket(column0);
    if (column.isEmpty()) return fail(kNoColumnName);
    if (!validIdentifier(column)) return fail(kBadName + column);
    if (type.trimmed().isEmpty()) return fail(kNoDataType);
    const QString checked = checkedColumnType(type);
    if (checked.isEmpty()) return fail(kBadType + type.trimmed());
    Transaction t(db);
    // The commit is tried only after the statement succeeded; a failure of either one is reported
    // through the same return.
    if (!t.exec(QStringLiteral("ALTER TABLE ") + sqlName(table) + " ADD COLUMN " + sqlName(column) + ' ' + checked) ||
        !t.commit())
        return rolledBack(t);
    return done(QStringLiteral(" フィールド ") + column + QStringLiteral(" を追加"));
}

EditResult dropColumn(QSqlDatabase db, const QString& table, const QString& column0) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    const QString column = unbracket(column0);
    if (column.isEmpty()) return fail(kNoColumnName);
    if (!hasColumn(db, table, column)) return fail(kNoSuchColumn);
    // SQLite cannot drop a table's last column, so this gets its own message. Other refusals, such
    // as a column used by a key or an index, come back as the engine's error.
    if (columnsOf(db, table).size() <= 1) return fail(kOnlyColumn);
    Transaction t(db);
    if (!t.exec(QStringLiteral("ALTER TABLE ") + sqlName(table) + " DROP COLUMN " + sqlName(column)) || !t.commit())
        return rolledBack(t);
    return done(' ' + column + QStringLiteral(" を削除"));
}

EditResult createTable(QSqlDatabase db, const QString& argument) {
    TableDefinition def;
    QString message;
    if (!parseTableDefinition(argument, def, message)) return fail(message);
    QStringList cols;
    // The statement is built from the parsed and checked parts; the raw argument is used only in
    // the closing message.
    for (const auto& [name, type] : def.columns) cols << sqlName(name) + ' ' + type;
    Transaction t(db);
    if (!t.exec(QStringLiteral("CREATE TABLE ") + sqlName(def.name) + " (" + cols.join(QStringLiteral(", ")) + ")") ||
        !t.commit())
        return rolledBack(t);
    return done(QStringLiteral(" テーブル ") + argument.trimmed() + QStringLiteral(" を追加"));
}

namespace {
// Shared by dropTable() and dropView(). The typed name must repeat the selected one, apart from
// case and brackets, so a mistyped name drops nothing.
EditResult dropObject(QSqlDatabase db, const QString& selected, const QString& selectedType, const QString& typed0,
                      bool view) {
    const QString typed = unbracket(typed0);
    const QString wanted = view ? QStringLiteral("VIEW") : QStringLiteral("TABLE");
    if (selectedType != wanted) return fail((view ? kNotViewPrefix : kNotTablePrefix) + selectedType + ")");
    if (typed.compare(selected, Qt::CaseInsensitive) != 0) return fail(kNotSelectedName);
    // The kind passed in comes from the caller, so the file is asked as well. sqlite_master stores
    // kinds in lower case, hence toLower().
    if (objectKind(db, typed) != wanted.toLower()) return fail((view ? kNotViewPrefix : kNotTablePrefix) + objectKind(db, typed) + ")");
    Transaction t(db);
    if (!t.exec(QStringLiteral("DROP ") + wanted + ' ' + sqlName(selected)) || !t.commit()) return rolledBack(t);
    return done(' ' + typed + QStringLiteral(" を削除"));
}
}  // namespace

EditResult dropTable(QSqlDatabase db, const QString& selected, const QString& selectedType, const QString& typed) {
    return dropObject(db, selected, selectedType, typed, false);
}

EditResult dropView(QSqlDatabase db, const QString& selected, const QString& selectedType, const QString& typed) {
    return dropObject(db, selected, selectedType, typed, true);
}

// A new name that is already in use is left to SQLite to refuse, which ends in the rollback
// message.
EditResult renameTable(QSqlDatabase db, const QString& table, const QString& newName0) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    const QString newName = unbracket(newName0);
    if (!validIdentifier(newName)) return fail(kBadName + newName);
    Transaction t(db);
    if (!t.exec(QStringLiteral("ALTER TABLE ") + sqlName(table) + " RENAME TO " + sqlName(newName)) || !t.commit())
        return rolledBack(t);
    return done(' ' + newName + QStringLiteral(" に変更"));
}

// `field` is taken as the plain column name, without removing brackets. A table can have only one
// primary key, so an existing one has to be released with dropConstraint() first.
EditResult setPrimaryKey(QSqlDatabase db, const QString& table, const QString& field, const QString& keyName0) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    const QString keyName = unbracket(keyName0);
    if (keyName.isEmpty()) return fail(kNoConstraintName);
    if (!validIdentifier(keyName)) return fail(kBadName + keyName);
    if (!hasColumn(db, table, field)) return fail(kNoSuchColumn);
    TableParts p;
    if (!tableParts(db, table, p)) return fail(kCannotHandle);
    if (declaresPrimaryKey(p.items)) return fail(kKeyAlreadySet);
    if (constraintNamed(p.items, keyName)) return fail(kKeyAlreadySet);
    // The engine lets a NULL into a key that is not a whole-number rowid.
    if (scalar(db, QStringLiteral("SELECT count(*) FROM ") + sqlName(table) + " WHERE " + sqlName(field) + " IS NULL").toInt() > 0)
        return fail(kNullInKey);
    // Added at the end because SQLite wants table constraints after all column definitions.
    p.items << QStringLiteral("CONSTRAINT ") + sqlName(keyName) + " PRIMARY KEY (" + sqlName(field) + ")";
    return rebuild(db, table, p.head, p.items, p.tail, ' ' + field + QStringLiteral(" に主キーを設定"));
}

EditResult setForeignKey(QSqlDatabase db, const QString& table, const QString& field, const QString& keyName0,
                         const QString& refTable0, const QString& refColumn0) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    const QString keyName = unbracket(keyName0), refTable = unbracket(refTable0), refColumn = unbracket(refColumn0);
    if (keyName.isEmpty()) return fail(kNoForeignKeyName);
    if (refTable.isEmpty()) return fail(kNoForeignTable);
    if (refColumn.isEmpty()) return fail(kNoForeignColumn);
    for (const QString& n : {keyName, refTable, refColumn})
        if (!validIdentifier(n)) return fail(kBadName + n);
    if (!hasColumn(db, table, field)) return fail(kNoSuchColumn);
    // The parent must be a real table of the same file; it may be `table` itself.
    if (objectKind(db, refTable) != QLatin1String("table")) return fail(kNotTablePrefix + refTable + ")");
    if (!hasColumn(db, refTable, refColumn)) return fail(kNoSuchColumn);
    TableParts p;
    if (!tableParts(db, table, p)) return fail(kCannotHandle);
    if (constraintNamed(p.items, keyName)) return fail(kKeyAlreadySet);
    // Rows already in the table are not tested here: rebuild() checks them after the copy and
    // refuses the key if one has no parent.
    p.items << QStringLiteral("CONSTRAINT ") + sqlName(keyName) + " FOREIGN KEY (" + sqlName(field) + ") REFERENCES " +
                   sqlName(refTable) + " (" + sqlName(refColumn) + ")";
    return rebuild(db, table, p.head, p.items, p.tail, ' ' + field + QStringLiteral(" に外部キーを設定"));
}

EditResult setCheck(QSqlDatabase db, const QString& table, const QString& name0, const QString& condition) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    const QString name = unbracket(name0);
    if (name.isEmpty()) return fail(kNoCheckName);
    if (!validIdentifier(name)) return fail(kBadName + name);
    if (condition.trimmed().isEmpty()) return fail(kNoCondition);
    QString sql;
    // The condition is typed text that ends up inside the CREATE TABLE statement, so it must be
    // translated and checked before it is used.
    if (!checkedCondition(condition, sql)) return fail(kBadCondition);
    TableParts p;
    if (!tableParts(db, table, p)) return fail(kCannotHandle);
    if (constraintNamed(p.items, name)) return fail(kKeyAlreadySet);
    p.items << QStringLiteral("CONSTRAINT ") + sqlName(name) + " CHECK (" + sql + ")";
    return rebuild(db, table, p.head, p.items, p.tail, ' ' + name + QStringLiteral(" を設定"));
}

// Works for any named constraint, whether a key, a foreign key or a CHECK, because it looks only
// at the name.
EditResult dropConstraint(QSqlDatabase db, const QString& table, const QString& name0) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    const QString name = unbracket(name0);
    if (name.isEmpty() || name == QLatin1String("NoName")) return fail(kKeyNoName);
    TableParts p;
    if (!tableParts(db, table, p)) return fail(kCannotHandle);
    // Edits p.items in place; what is left of the list is what the table is rebuilt with.
    if (!removeConstraint(p.items, name)) return fail(kKeyNotSet);
    return rebuild(db, table, p.head, p.items, p.tail, kKeyReleased);
}

// Turns typed text into the value to bind. Types that are not numbers take the text as typed,
// outer blanks included, and a blank number becomes 0. `out` is set only on success.
bool fieldValue(const QString& typed, int type, QVariant& out, QString& message) {
    if (!isNumberType(type)) {
        out = typed;
        return true;
    }
    const QString s = typed.trimmed();
    if (s.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(s, &ok);
    // The parser accepts words such as inf and nan, which are no use as a field value, so a finite
    // result is required.
    if (!ok || !std::isfinite(d)) {
        message = kBadNumber;
        return false;
    }
    // Passing through float stores what a single can hold: 0.1 becomes about 0.100000001.
    out = type == fieldtype::kSingle ? QVariant(static_cast<double>(static_cast<float>(d))) : QVariant(d);
    // For the remaining number types a whole value is bound as an integer, so 5.0 is stored as 5,
    // while 1.5 stays a double. The limit lies just under 2^63 (about 9.22e18), so the cast cannot
    // overflow.
    if (type != fieldtype::kSingle && type != fieldtype::kDouble && d == std::floor(d) && std::fabs(d) < 9.2e18)
        out = static_cast<qlonglong>(d);
    return true;
}

// A negative rowId means that the caller has no row to point to, so nothing is tried.
EditResult changeValue(QSqlDatabase db, const QString& table, qint64 rowId, const QString& field, const QVariant& value) {
    if (rowId < 0 || table.isEmpty()) return fail(kNoRowIdentity);
    if (!hasColumn(db, table, field)) return fail(kNoSuchColumn);
    Transaction t(db);
    if (!t.exec(QStringLiteral("UPDATE ") + sqlName(table) + " SET " + sqlName(field) + " = ? WHERE rowid = ?",
                {value, rowId}))
        return rolledBack(t);
    // No row matched, for example because it was deleted in the meantime. Returning without a
    // commit undoes the statement.
    if (t.affected() != 1) return fail(kRecordGone);
    if (!t.commit()) return rolledBack(t);
    return done({});
}

EditResult changeCells(QSqlDatabase db, const QString& table, const std::vector<CellChange>& cells) {
    if (table.isEmpty()) return fail(kNoRowIdentity);
    // All cells are checked before the transaction starts, and then all are written or none. An
    // empty list succeeds without changing anything.
    for (const CellChange& c : cells) {
        if (c.rowId < 0) return fail(kNoRowIdentity);
        if (!hasColumn(db, table, c.field)) return fail(kNoSuchColumn);
    }
    Transaction t(db);
    for (const CellChange& c : cells) {
        if (!t.exec(QStringLiteral("UPDATE ") + sqlName(table) + " SET " + sqlName(c.field) + " = ? WHERE rowid = ?",
                    {c.value, c.rowId}))
            return rolledBack(t);
        if (t.affected() != 1) return fail(kRecordGone);
    }
    if (!t.commit()) return rolledBack(t);
    return done({});
}

EditResult addRow(QSqlDatabase db, const QString& table, const QString& field, const QVariant& value) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    if (!hasColumn(db, table, field)) return fail(kNoSuchColumn);
    Transaction t(db);
    // Only one column is given; the others take their defaults, and a constraint that this breaks
    // comes back as the engine's error.
    if (!t.exec(QStringLiteral("INSERT INTO ") + sqlName(table) + " (" + sqlName(field) + ") VALUES (?)", {value}))
        return rolledBack(t);
    const qint64 id = t.lastId();
    if (!t.commit()) return rolledBack(t);
    EditResult r = done({});
    r.rowId = id;
    return r;
}

EditResult deleteRows(QSqlDatabase db, const QString& table, const std::vector<qint64>& rowIds) {
    if (table.isEmpty() || rowIds.empty()) return fail(kNoRowIdentity);
    for (qint64 id : rowIds)
        if (id < 0) return fail(kNoRowIdentity);
    Transaction t(db);
    for (qint64 id : rowIds) {
        if (!t.exec(QStringLiteral("DELETE FROM ") + sqlName(table) + " WHERE rowid = ?", {id})) return rolledBack(t);
        // Every id must delete exactly one row. An id given twice fails on its second turn, and
        // the rows deleted before it come back.
        if (t.affected() != 1) return fail(kRecordGone);
    }
    if (!t.commit()) return rolledBack(t);
    return done({});
}

// The argument is X,N: 10,3 adds three rows with the values 10, 11 and 12 in `field`.
EditResult addNRows(QSqlDatabase db, const QString& table, const QString& field, int type, const QString& argument) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    const int comma = argument.indexOf(',');
    const QString xs = (comma < 0 ? argument : argument.left(comma)).trimmed();
    const QString ns = comma < 0 ? QString() : argument.mid(comma + 1).trimmed();
    if (xs.isEmpty()) return fail(kNoX);
    if (ns.isEmpty()) return fail(kNoN);
    bool okX = false, okN = false;
    const double x = QLocale::c().toDouble(xs, &okX);
    const double n = QLocale::c().toDouble(ns, &okN);
    if (!okX || !okN || !std::isfinite(x) || !std::isfinite(n)) return fail(kBadNumber);
    // Tested before rounding down, so 0.5 is refused while 1.9 adds one row.
    if (n < 1) return fail(kNPositive);
    static const int allowed[] = {2, 3, 5, 18, 19, 129, 130, 200, 202};
    if (std::find(std::begin(allowed), std::end(allowed), type) == std::end(allowed)) return fail(kNRowTypes);
    // Whole numbers from X; the count is kept to what one command can sensibly add.
    const qint64 start = static_cast<qint64>(std::floor(x));
    const qint64 count = static_cast<qint64>(std::floor(n));
    if (count > 1000000) return fail(kBadNumber);
    if (!hasColumn(db, table, field)) return fail(kNoSuchColumn);
    // Of the codes accepted above, those from 129 up get the number as text and the lower ones get
    // it as an integer.
    const bool text = type >= 129;
    Transaction t(db);
    // All rows share one transaction, so a failure part of the way, such as a duplicate in a
    // unique column, leaves none of them.
    for (qint64 k = start; k < start + count; ++k) {
        const QVariant v = text ? QVariant(QString::number(k)) : QVariant(static_cast<qlonglong>(k));
        if (!t.exec(QStringLiteral("INSERT INTO ") + sqlName(table) + " (" + sqlName(field) + ") VALUES (?)", {v}))
            return rolledBack(t);
    }
    if (!t.commit()) return rolledBack(t);
    return done(field + QStringLiteral("フィールドに ") + QString::number(count) + QStringLiteral("行追加"));
}

// `row` is a position counted from 1 in rowid order, not a rowid, so it fits only a caller that
// numbers rows in that same order.
EditResult changeBinary(QSqlDatabase db, const QString& table, const QString& field, int row, const QByteArray& bytes) {
    if (EditResult r = checkTable(db, table); !r.ok) return r;
    QString declared;
    bool found = false;
    {
        // The block ends this query before the transaction starts.
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA table_info(") + sqlName(table) + ")"))
            while (q.next())
                if (q.value(1).toString().compare(field, Qt::CaseInsensitive) == 0) {
                    declared = q.value(2).toString();
                    found = true;
                }
    }
    if (!found) return fail(kNoSuchColumn);
    if (!isBinaryType(columnTypeFor(declared).type)) return fail(kNotBinaryField);
    // Opened before the row is looked up, so the count, the rowid and the update all belong to one
    // transaction.
    Transaction t(db);
    const qint64 count = scalar(db, QStringLiteral("SELECT count(*) FROM ") + sqlName(table)).toLongLong();
    if (count == 0) return fail(kNoRecords);
    if (row < 1 || row > count) return fail(kNoSuchRow);
    // OFFSET counts from 0, so row 3 skips two rows.
    const QVariant id = scalar(db, QStringLiteral("SELECT rowid FROM ") + sqlName(table) + " ORDER BY rowid LIMIT 1 OFFSET ?",
                               {row - 1});
    if (!id.isValid()) return fail(kNoSuchRow);
    // A null QByteArray would be bound as NULL; the empty but non-null one stores a value of
    // length zero.
    if (!t.exec(QStringLiteral("UPDATE ") + sqlName(table) + " SET " + sqlName(field) + " = ? WHERE rowid = ?",
                {bytes.isNull() ? QByteArray("") : bytes, id}))
        return rolledBack(t);
    if (t.affected() != 1) return fail(kRecordGone);
    if (!t.commit()) return rolledBack(t);
    return done({});
}

}  // namespace edit
}  // namespace zevra::db
