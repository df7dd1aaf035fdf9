// The data access layer on real files: an SQLite database under an MDB
// name, CSV files, the searches run on them, read-only use.
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <ostream>

#include "common/cp932.h"
#include "database/data_access.h"
#include "database/field_types.h"
#include "database/jet_sql.h"
#include "database/search_sql.h"
#include "support/temp_folder.h"
#include "sqlite_files.h"

// Stands in the global namespace because GoogleTest looks for PrintTo beside the type, and QString
// lives there. Failed comparisons then show the text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zevra::db {
namespace {

using test::makeSqlite;

// Kind and path go into both the request and the plan and have to agree. A file that is missing or
// not a database comes back as a DbFault, so callers that expect one wrap this call.
std::unique_ptr<DataSession> openFile(const QString& path, int kind, bool readOnly = false) {
    SessionRequest r;
    r.DBFlTyp = kind;
    r.DtSrcName = path;
    r.readOnly = readOnly;
    r.plan = planConnection(kind, path, QStringLiteral("/nowhere"), {});
    return DataSession::open(r);
}

// An SQLite file under an .mdb name. Its four rows hold what searches stumble over: a quote, a
// semicolon and a bracket in names, a blank in a field name, and NULL in several columns.
class SqliteFile : public ::testing::Test {
protected:
    void SetUp() override {
        path = tmp.path("shop.mdb");
        makeSqlite(path, {
            "CREATE TABLE Items (ID INTEGER CONSTRAINT pkItems PRIMARY KEY, \"Unit Price\" DOUBLE, "
            "Name VARCHAR(50), Made DATETIME, Pic BLOB, Memo TEXT, Flag BIT)",
            "INSERT INTO Items VALUES (1, 9.5, 'O''Brien', '2024-01-31', x'0102', 'long', 1)",
            "INSERT INTO Items VALUES (2, 120, 'a;b', '2023-12-01 10:00:00', NULL, NULL, 0)",
            "INSERT INTO Items VALUES (3, 480, 'Widget', NULL, NULL, 'x', 0)",
            "INSERT INTO Items VALUES (4, NULL, 'a]b', NULL, NULL, NULL, 0)",
            "CREATE TABLE Orders (No INTEGER, Item INTEGER REFERENCES Items(ID))",
            "CREATE VIEW Cheap AS SELECT * FROM Items WHERE \"Unit Price\" < 100",
        });
        session = openFile(path, 100);
    }
    // Field 2 is Name, counted from 0. A NULL would come out as an empty string.
    QStringList names(const RecordSet& rs, int field = 2) {
        QStringList out;
        for (const auto& row : rs.rows) out << row[static_cast<size_t>(field)].toString();
        return out;
    }
    // Fills the field list from a real query, so the builders get the types the session reports. A
    // number in a field search is a place in this list counted from 1: 2[...] means Unit Price.
    SearchInput searchOn(const QString& text, const QString& field) {
        SearchInput in;
        in.text = text;
        in.table = QStringLiteral("Items");
        const RecordSet all = session->query(QStringLiteral("SELECT * FROM [Items]"), true);
        for (const Field& f : all.fields) in.fields.push_back({f.name, f.type});
        in.field = field;
        return in;
    }

    // Declared before the session and therefore destroyed after it, so the file is closed before
    // its folder goes.
    test::TempFolder tmp;
    QString path;
    std::unique_ptr<DataSession> session;
};

TEST_F(SqliteFile, ListsTablesViewsAndConstraints) {
    EXPECT_EQ(session->reader(), Reader::SQLite);
    const auto tables = session->tables();
    // The view counts as well and comes first by name, though it was created last.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].name, "Cheap");
    EXPECT_EQ(tables[0].type, "VIEW");
    EXPECT_EQ(tables[1].name, "Items");
    EXPECT_EQ(tables[1].type, "TABLE");
    const auto keys = session->constraints(QStringLiteral("Items"));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].type, "PRIMARY KEY");
    EXPECT_EQ(keys[0].name, "pkItems");
    EXPECT_EQ(keys[0].column, "ID");
    const auto foreign = session->constraints(QStringLiteral("Orders"));
    // Orders has no primary key, so the reference to Items is its only constraint.
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_EQ(foreign[0].type, "FOREIGN KEY");
    EXPECT_EQ(foreign[0].column, "Item");
}

// The declared type decides code and size: VARCHAR(50) becomes 202 with size 50, DOUBLE becomes 5
// with 8. The table follows the order of the columns.
TEST_F(SqliteFile, FieldTypesSizesAndTexts) {
    const RecordSet rs = session->query(QStringLiteral("SELECT * FROM [Items]"), true);
    ASSERT_EQ(rs.fields.size(), 7u);
    const struct {
        const char* name;
        int type;
        qint64 size;
    } expected[] = {{"ID", 3, 4},           {"Unit Price", 5, 8},        {"Name", 202, 50}, {"Made", 7, 8},
                    {"Pic", 205, 1073741823}, {"Memo", 203, 536870910}, {"Flag", 11, 2}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(rs.fields[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(rs.fields[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(rs.fields[i].definedSize, expected[i].size) << expected[i].name;
    }
    EXPECT_EQ(FldTypTr(202), "VarChar(n)型 (Text(n)型)  Null終了の Unicode可変文字列");
    // A number without a known name comes back as its digits.
    EXPECT_EQ(FldTypTr(999), "999");
    // A date without a time is shown without one, and the time of the next row is kept. The code
    // passed in matters too: the stored 1 of Flag becomes "True" under type 11.
    EXPECT_EQ(displayText(rs.rows[0][3], 7), "2024/01/31");
    EXPECT_EQ(displayText(rs.rows[1][3], 7), "2023/12/01 10:00:00");
    EXPECT_EQ(displayText(rs.rows[0][1], 5), "9.5");
    EXPECT_EQ(displayText(rs.rows[0][6], 11), "True");
    EXPECT_EQ(displayText(rs.rows[3][1], 5), "");
}

TEST_F(SqliteFile, RowsOfOneTableKeepTheirIdentity) {
    RecordSet rs = session->query(QStringLiteral("SELECT * FROM [Items] WHERE [ID] > 2"), true);
    EXPECT_EQ(rs.RecordCount(), 2);
    // In SQLite an INTEGER PRIMARY KEY is the row id itself, so the ids equal the ID values 3 and
    // 4. They are kept apart from the fields, whose first is still ID.
    EXPECT_EQ(rs.rowIds, (std::vector<qint64>{3, 4}));
    EXPECT_EQ(rs.fields.front().name, "ID");
    // Called with false, as for typed SQL, the result carries no row ids.
    const RecordSet typed = session->query(QStringLiteral("SELECT Name FROM Items"), false);
    EXPECT_TRUE(typed.rowIds.empty());
}

// Positions count from 1 and a new set stands on its first record. One step beyond either end
// gives BOF_ or EOF_, where value() has nothing valid, while a position that is too large is cut:
// 99 becomes 4.
TEST_F(SqliteFile, PositionStopsAtBothEnds) {
    RecordSet rs = session->query(QStringLiteral("SELECT * FROM [Items]"), true);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF_());
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 4);
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    EXPECT_FALSE(rs.value(0).isValid());
    rs.setAbsolutePosition(99);
    EXPECT_EQ(rs.AbsolutePosition(), 4);
    EXPECT_EQ(rs.actualSize(2), 3);  // "a]b"
}

// For 2[>100;<500] both conditions must hold, which keeps 120 and 480 and drops 9.5 and the NULL.
// For ~*b* the names O'Brien, a;b and a]b contain a b in some case, so Widget is left. Expected
// names stand in the order of the IDs.
TEST_F(SqliteFile, SearchesRunOnTheFile) {
    const struct {
        const char* name;
        bool field;  // field search
        const char* text;
        const char* box;
        QStringList expected;
    } rows[] = {
        {"quote in a term", false, "O'Brien", "Name", {"O'Brien"}},
        {"bracket in a term", false, "a]b", "Name", {"a]b"}},
        {"jet wildcards", false, "w*|a?b", "Name", {"a;b", "Widget", "a]b"}},
        {"negated term, any case", false, "~*b*", "Name", {"Widget"}},
        {"any field", false, "120", "*", {"a;b"}},
        {"blank in a field name", true, "2[>100;<500]", "*", {"a;b", "Widget"}},
        {"semicolon inside a like value", true, "3['a;*']", "*", {"a;b"}},
        {"between", true, "1[B 2 AND 3]", "*", {"a;b", "Widget"}},
        {"negated group", true, "~1[=1]|1[=1]", "*", {"O'Brien", "a;b", "Widget", "a]b"}},
        {"date compare", true, "4[>=#1/1/2024#]", "*", {"O'Brien"}},
    };
    for (const auto& row : rows) {
        const SearchInput in = searchOn(QString::fromUtf8(row.text), QString::fromUtf8(row.box));
        const SearchSql s = row.field ? SrcSetFld(in) : SrcSetChr(in);
        ASSERT_TRUE(s.ok) << row.name << " " << s.message.toStdString();
        // A fault is caught per row, so one refused statement is reported with its SQL and the
        // remaining searches still run.
        try {
            const RecordSet rs = session->query(s.sql, true);
            EXPECT_EQ(names(rs), row.expected) << row.name << " " << s.sql.toStdString();
        } catch (const DbFault& f) {
            ADD_FAILURE() << row.name << " " << f.text.toStdString() << " " << s.sql.toStdString();
        }
    }
}

TEST_F(SqliteFile, TypedSqlThroughTheTranslator) {
    // TOP, & and IIF are Jet forms that the translator has to turn into SQLite's. The second row
    // has ID 2, so the IIF gives 'many'.
    const RecordSet rs = session->query(
        QStringLiteral("SELECT TOP 2 [Name] & '!' AS x, IIF([ID] > 1, 'many', 'one') AS y FROM [Items] ORDER BY [ID]"),
        false);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.rows[0][0].toString(), "O'Brien!");
    EXPECT_EQ(rs.rows[1][1].toString(), "many");
    // Two statements in one text are refused as a whole. The update below still finds the row with
    // ID 3, so the DELETE has not run.
    EXPECT_THROW(session->query(QStringLiteral("SELECT 1; DELETE FROM Items"), false), DbFault);
    session->execute(QStringLiteral("UPDATE [Items] SET [Name] = 'New' WHERE [ID] = 3"));
    EXPECT_EQ(names(session->query(QStringLiteral("SELECT * FROM Items WHERE ID = 3"), false)), QStringList{"New"});
}

TEST_F(SqliteFile, ReadOnlyWhenDataChangeIsOff) {
    // Closes the writable session first, so the read-only one is the only connection to the file.
    session.reset();
    auto ro = openFile(path, 100, true);
    EXPECT_EQ(ro->query(QStringLiteral("SELECT * FROM Items"), false).RecordCount(), 4);
    try {
        ro->execute(QStringLiteral("DELETE FROM Items"));
        // Reached only if execute() came back without a fault, which would mean that the rows are
        // gone.
        ADD_FAILURE() << "deleted through a read-only connection";
    } catch (const DbFault& f) {
        EXPECT_TRUE(f.text.contains(QLatin1String("readonly")) || f.text.contains(QLatin1String("read-only")))
            << f.text.toStdString();
    }
    EXPECT_EQ(ro->query(QStringLiteral("SELECT * FROM Items"), false).RecordCount(), 4);
}

TEST_F(SqliteFile, ExtensionsCannotBeLoaded) {
    try {
        // The named library need not exist: the refusal has to come before any file is looked for,
        // which the checked message shows.
        session->query(QStringLiteral("SELECT load_extension('/tmp/none.so')"), false);
        ADD_FAILURE() << "load_extension ran";
    } catch (const DbFault& f) {
        EXPECT_TRUE(f.text.contains(QLatin1String("not authorized"))) << f.text.toStdString();
    }
}

TEST_F(SqliteFile, LongReadingStopsWhenAsked) {
    int asked = 0;
    // The callback is asked after a record has been read: the first answer is 1 < 2, go on, the
    // second 2 < 2, stop. Stopping is no fault, and the two records read so far are kept.
    const RecordSet rs = session->query(QStringLiteral("SELECT * FROM Items"), false, [&] { return ++asked < 2; });
    EXPECT_EQ(rs.RecordCount(), 2);
}

// SQLite can take a name beginning with "file:" as a URI. The name must be relative to begin that
// way, hence the change of the current folder.
TEST(SqliteName, RelativeNameStartingWithFileIsAFileName) {
    test::TempFolder tmp;
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const QString before = QDir::currentPath();
    QDir::setCurrent(tmp.dir.path());
    makeSqlite(tmp.path("file:x.mdb"), {"CREATE TABLE T (a INTEGER)"});
    std::unique_ptr<DataSession> s;
    EXPECT_NO_THROW(s = openFile(QStringLiteral("file:x.mdb"), 100));
    if (s) {
        ASSERT_EQ(s->tables().size(), 1u);
        EXPECT_EQ(s->tables()[0].name, "T");
    }
    s.reset();
    QDir::setCurrent(before);
}

TEST(SqliteName, MissingAndForeignFiles) {
    test::TempFolder tmp;
    try {
        // SQLite by default creates a file that does not exist. Here a missing one must be
        // reported with number 53 instead.
        openFile(tmp.path("none.mdb"), 100);
        ADD_FAILURE();
    } catch (const DbFault& f) {
        EXPECT_EQ(f.number, 53);
        EXPECT_EQ(f.text, "ファイルが見つからない");
    }
    // The name fits but the content does not, which gives a different message from a missing file.
    tmp.write("junk.mdb", "this is not a database at all, not even close");
    try {
        openFile(tmp.path("junk.mdb"), 100);
        ADD_FAILURE();
    } catch (const DbFault& f) {
        EXPECT_EQ(f.text, "処理できないファイル");
    }
}

TEST(CsvFile, HeaderTypesCp932QuotesAndNulls) {
    test::TempFolder tmp;
    // The bytes are CP932, so the Japanese header is right only if it is decoded as such. The Note
    // of the first record holds doubled quotes and a line break inside its quotes, so four lines
    // of text make two records.
    const QByteArray bytes = toCp932(QStringLiteral(
        "No,名前,Price,When,Note\r\n1,りんご,1.5,2024/01/02,\"a, \"\"b\"\"\r\nc\"\r\n2,,3,2024-2-3,\r\n"));
    tmp.write("shop.csv", bytes);
    auto s = openFile(tmp.path("shop.csv"), 101);
    EXPECT_TRUE(s->queryOnly());
    const auto tables = s->tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].name, "shop.csv");
    const RecordSet rs = s->query(QStringLiteral("SELECT * FROM [shop.csv]"), true);
    ASSERT_EQ(rs.RecordCount(), 2);
    ASSERT_EQ(rs.fields.size(), 5u);
    EXPECT_EQ(rs.fields[1].name, "名前");
    // The types come from the values of a column: 1 and 2 give 3, while 1.5 and 3 together give 5.
    // Dates written with slashes or hyphens both count as type 7.
    EXPECT_EQ(rs.fields[0].type, 3);
    EXPECT_EQ(rs.fields[1].type, 202);
    EXPECT_EQ(rs.fields[2].type, 5);
    EXPECT_EQ(rs.fields[3].type, 7);
    EXPECT_EQ(rs.rows[0][1].toString(), "りんご");
    EXPECT_EQ(rs.rows[0][4].toString(), "a, \"b\"\r\nc");
    EXPECT_EQ(displayText(rs.rows[1][3], 7), "2024/02/03");
    // An empty place between commas is read as NULL, not as an empty text.
    EXPECT_TRUE(rs.rows[1][1].isNull());
    EXPECT_TRUE(rs.rows[1][4].isNull());
    const RecordSet found = s->query(QStringLiteral("SELECT * FROM [shop.csv] WHERE ([名前] LIKE 'り*')"), true);
    EXPECT_EQ(found.RecordCount(), 1);
    try {
        s->execute(QStringLiteral("DELETE FROM [shop.csv]"));
        ADD_FAILURE();
    } catch (const DbFault& f) {
        EXPECT_EQ(f.text, "データの変更ができないファイル");
    }
}

TEST(CsvFile, EmptyFileAndHeaderOnly) {
    test::TempFolder tmp;
    tmp.write("empty.csv", QByteArray());
    // Column names must be present and distinct: the blank third one becomes F3 after its place,
    // and the second "a" becomes a1.
    tmp.write("head.txt", "a,b,,a\r\n");
    auto e = openFile(tmp.path("empty.csv"), 101);
    EXPECT_EQ(e->query(QStringLiteral("SELECT * FROM [empty.csv]"), true).fields.size(), 0u);
    auto h = openFile(tmp.path("head.txt"), 1);
    const RecordSet rs = h->query(QStringLiteral("SELECT * FROM [head.txt]"), true);
    EXPECT_EQ(rs.RecordCount(), 0);
    ASSERT_EQ(rs.fields.size(), 4u);
    EXPECT_EQ(rs.fields[2].name, "F3");
    EXPECT_EQ(rs.fields[3].name, "a1");
}

}  // namespace
}  // namespace zevra::db

namespace zevra::db {
namespace {

// Whatever is typed, the builders answer with SQL or a message; the
// character search's SQL is always one valid statement on the real engine
// that finds only what it should, and the field search's SQL is always
// accepted by the translator as a generated form.
TEST(SearchInputs, AnyTextGivesSqlOrAMessage) {
    test::TempFolder tmp;
    // The third column has a bracket in its name and is written in double quotes, as the [ ] form
    // would end at that bracket.
    makeSqlite(tmp.path("fuzz.mdb"), {"CREATE TABLE [T] (A TEXT, [B c] INTEGER, \"x]y\" REAL)",
                                      "INSERT INTO T VALUES ('abc', 1, 2.5)"});
    auto s = openFile(tmp.path("fuzz.mdb"), 100);
    const RecordSet all = s->query(QStringLiteral("SELECT * FROM [T]"), true);
    SearchInput in;
    in.table = QStringLiteral("T");
    for (const Field& f : all.fields) in.fields.push_back({f.name, f.type});
    // Mostly characters with a meaning in the search texts or in SQL, with a letter beyond ASCII
    // and line breaks added.
    const QString alphabet = QStringLiteral("12[]~;|'\"()-/*#&?!=<>BIN ,.aé\r\n");
    // A fixed start value makes each run try the same 3000 texts, so a reported one can be found
    // again.
    quint32 seed = 12345;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits, as the low bits of such a generator repeat after short periods.
        // The result lies between 0 and 32767.
        return (seed >> 16) & 0x7fff;
    };
    for (int i = 0; i < 3000; ++i) {
        QString text;
        // Lengths run from 0 to 13, so the empty text is tried too.
        const int len = static_cast<int>(next() % 14);
        for (int k = 0; k < len; ++k) text += alphabet[static_cast<qsizetype>(next() % alphabet.size())];
        in.text = text;
        in.field = i % 2 ? QStringLiteral("*") : QStringLiteral("A");
        const SearchSql chr = SrcSetChr(in);
        // The character search has no text it may refuse, not even an empty one, and its SQL is
        // then run on the real file.
        ASSERT_TRUE(chr.ok) << text.toStdString();
        try {
            s->query(chr.sql, true);
        } catch (const DbFault& f) {
            ADD_FAILURE() << text.toStdString() << " -> " << chr.sql.toStdString() << ": " << f.text.toStdString();
        }
        const SearchSql fld = SrcSetFld(in);
        if (fld.ok) {
            // The field search is only translated here, not run. A wrong date between # signs is
            // the one error allowed, as the builder lets it through and the translator finds it.
            const Translation t = translateJet(fld.sql, Dialect::SQLite, true);
            EXPECT_TRUE(t.ok || t.error == "日付 #～# が正しくない") << text.toStdString() << " -> " << fld.sql.toStdString()
                                                               << ": " << t.error.toStdString();
        } else {
            EXPECT_FALSE(fld.message.isEmpty());
        }
    }
}

}  // namespace
}  // namespace zevra::db
