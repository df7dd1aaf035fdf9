// Copies of tables into an SQLite data file and new empty data files, on
// real files.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "common/cp932.h"
#include "database/table_copy.h"
#include "support/temp_folder.h"

// Checks copies of a table from a data file or a text file into an SQLite file, the refusals for a
// bad path, name or sheet, and the making of empty data files. Copies gives a test a destination
// holding one empty table, Old, and two sources. A case runs one copy, compares its message, then
// reads the destination back with onFile over a separate connection. The cases share that
// destination, so the tables a copy makes are dropped before the next case. PrintTo is global
// because gtest finds it through the namespace of QString.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zevra::db {
namespace {

// Runs statements (or, with none, a query whose rows it returns) on a file.
QString onFile(const QString& path, const QStringList& statements, const QString& query = {}) {
    QString out;
    {
        // The inner braces end db and q before removeDatabase, which warns and leaves queries
        // invalid while a connection is still in use. Opening a path with no file creates the
        // file.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copyfix"));
        db.setDatabaseName(path);
        if (!db.open()) return QStringLiteral("<no open>");
        QSqlQuery q(db);
        for (const QString& s : statements)
            if (!q.exec(s)) out = QStringLiteral("<error ") + q.lastError().text() + ">";
        // A query that runs replaces any statement error kept in out; one that fails leaves out as
        // it was.
        if (!query.isEmpty() && q.exec(query)) {
            QStringList rows;
            while (q.next()) rows << q.value(0).toString();
            out = rows.join(';');
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copyfix"));
    return out;
}

class Copies : public ::testing::Test {
protected:
    void SetUp() override {
        dest = tmp.path("dest.mdb");
        source = tmp.path("src.mdb");
        onFile(dest, {"CREATE TABLE Old (a)"});
        onFile(source, {"CREATE TABLE Items (ID INTEGER, Name TEXT)", "INSERT INTO Items VALUES (1, 'x')",
                        "INSERT INTO Items VALUES (2, 'y')"});
        // The quoted a,b is one field with a comma inside, so record 2 must come back as 2=a,b.
        tmp.write("list.csv", toCp932(QStringLiteral("No,品名\r\n1,りんご\r\n2,\"a,b\"")));
    }

public:
    // Public because the case lambdas reach these through a const Copies&, and C++ does not let a
    // derived test class use protected members of its base that way.
    zevra::test::TempFolder tmp;
    QString dest, source;
};

struct CopyCase {
    const char* name;
    std::function<EditResult(const Copies&)> run;
    // Whole expected text; empty means a refusal whose text is checked only by its beginning.
    const char* message;
    const char* query;  // on dest afterwards
    const char* rows;
};

TEST_F(Copies, IntoADataFile) {
    const CopyCase table[] = {
        {"data file table",
         [](const Copies& c) { return copyDataTable(c.dest, "New", c.source, "[Items]"); },
         "テーブル( New ) をコピー", "SELECT ID || Name FROM New", "1x;2y"},
        {"text file",
         [](const Copies& c) { return copyTextTable(c.dest, "Csv", c.tmp.path("list.csv")); },
         "テーブル( Csv ) をコピー", "SELECT No || '=' || \"品名\" FROM Csv", "1=りんご;2=a,b"},
        {"the destination must exist",
         [](const Copies& c) { return copyDataTable(c.tmp.path("none.mdb"), "New", c.source, "Items"); },
         "", "SELECT count(*) FROM sqlite_master", "1"},
        {"the source must exist and is not created",
         [](const Copies& c) { return copyDataTable(c.dest, "New", c.tmp.path("nosrc.mdb"), "Items"); },
         "ファイルが見つからない", "SELECT count(*) FROM sqlite_master", "1"},
        {"a quote in the source path is only a path",
         [](const Copies& c) { return copyDataTable(c.dest, "New", c.tmp.path("x' AS y; --.mdb"), "Items"); },
         "ファイルが見つからない", "SELECT count(*) FROM sqlite_master", "1"},
        {"missing source table",
         [](const Copies& c) { return copyDataTable(c.dest, "New", c.source, "Nope"); },
         "テーブルが見つからない  Nope", "SELECT count(*) FROM sqlite_master", "1"},
        {"an existing new table rolls back",
         [](const Copies& c) { return copyDataTable(c.dest, "Old", c.source, "Items"); },
         "変更を取り消した  table \"Old\" already exists", "SELECT count(*) FROM Old", "0"},
        {"no new name", [](const Copies& c) { return copyTextTable(c.dest, "", c.tmp.path("list.csv")); },
         "新テーブル名がない", "SELECT count(*) FROM sqlite_master", "1"},
        {"no destination", [](const Copies& c) { return copyTextTable("", "T", c.tmp.path("list.csv")); },
         "コピー先のパスがない", "SELECT count(*) FROM sqlite_master", "1"},
        {"no sheet", [](const Copies& c) { return copyExcelTable(c.dest, "T", c.tmp.path("b.xls"), " "); },
         "Sheet名がない", "SELECT count(*) FROM sqlite_master", "1"},
    };
    for (const CopyCase& c : table) {
        SCOPED_TRACE(c.name);
        const EditResult r = c.run(*this);
        if (QByteArray(c.message).isEmpty()) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.message.startsWith("コピー先がデータファイルではない  ")) << r.message.toStdString();
        } else {
            EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(onFile(dest, {}, QString::fromUtf8(c.query)), QString::fromUtf8(c.rows));
        // Leaves only Old for the next case, so a refused copy reads a sqlite_master count of 1.
        onFile(dest, {"DROP TABLE IF EXISTS New", "DROP TABLE IF EXISTS Csv"});
    }
    // Opening a missing SQLite file would create it, so these show that the refused copies left no
    // empty file behind.
    EXPECT_FALSE(QFile::exists(tmp.path("none.mdb")));
    EXPECT_FALSE(QFile::exists(tmp.path("nosrc.mdb")));
}

TEST_F(Copies, NewDataFileNeverReplacesOne) {
    const EditResult made = createDataFile("new.MDB", tmp.dir.path());
    EXPECT_TRUE(made.ok);
    EXPECT_EQ(made.message, tmp.path("new.MDB") + " を作成");
    EXPECT_TRUE(isSqliteFile(tmp.path("new.MDB")));
    // One entry after one CREATE TABLE: the new file was empty.
    EXPECT_EQ(onFile(tmp.path("new.MDB"), {"CREATE TABLE t (a)"}, "SELECT count(*) FROM sqlite_master"), "1");

    const EditResult again = createDataFile(dest, tmp.dir.path());
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.message, "既にファイルがある  " + dest);
    EXPECT_EQ(onFile(dest, {}, "SELECT name FROM sqlite_master"), "Old");

    EXPECT_EQ(createDataFile("x.txt", tmp.dir.path()).message, "*.MDB でない");
    EXPECT_EQ(createDataFile("  ", tmp.dir.path()).message, "文字列 ( ファイル名 ) がない");
}

TEST(ArgumentParts, CommasAndTheRest) {
    QStringList parts;
    QString message;
    // Three parts mean two cuts: the third keeps its comma, d,e, and blanks are trimmed only at
    // the ends, so b c stays whole.
    ASSERT_TRUE(argumentParts(" a , b c ,d,e ", 3, parts, message));
    EXPECT_EQ(parts, (QStringList{"a", "b c", "d,e"}));
    EXPECT_FALSE(argumentParts("a b", 2, parts, message));
    EXPECT_EQ(message, "コンマ(,) がない");
}

}  // namespace
}  // namespace zevra::db
