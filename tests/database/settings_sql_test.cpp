// DBSet, the connection plans, the reader decisions, the search languages,
// the Jet translator and the Jet LIKE, as tables of named rows.
#include <gtest/gtest.h>

#include <ostream>

#include "database/db_settings.h"
#include "database/dsn_file.h"
#include "database/jet_sql.h"
#include "database/search_history.h"
#include "database/search_sql.h"
#include "database/source_kind.h"

// Feeds fixed texts and values to the parsing, planning, search and translation functions and
// compares the returned flags, messages and strings exactly. The stages are checked apart:
// SrcSetChr and SrcSetFld turn search text into Jet SQL, while translateJet starts from Jet SQL
// written in its own tables. Row names are streamed into failures so that a bad row can be found.
// ASSERT_TRUE ends a test when the result is not ok, whereas EXPECT lets the later rows run.
// Settings, inputs and histories are built inside the tests, so no state passes between them.
// PrintTo stands in the global namespace beside QString, where GoogleTest finds it by
// argument-dependent lookup and prints readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zevra::db {
namespace {

TEST(DBSet, DefaultTextGivesTheDocumentedSettings) {
    DatabaseSettings s;
    // Set to values that differ from the text, so the later checks on the change setting and the
    // width of 500 can pass only if DBSetTr really wrote them.
    s.DtBsChng = 0;
    s.GrdColWdth = 1;
    const DBSetResult r = DBSetTr(QStringLiteral("1,0,C,0,1,500,;,|,~"), s);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(s.LckTyp(), "3");
    EXPECT_EQ(s.DtBsChngShw(), "変更");
    EXPECT_EQ(s.PrvdrNameShw(), "MSJ");
    EXPECT_EQ(s.CrsrTyp(), "3");
    EXPECT_EQ(s.UseCrsrShw(), "Client");
    EXPECT_EQ(s.CpyLnFdShw(), "");
    EXPECT_EQ(s.MsgBxCpyGrdShw(), "確認");
    EXPECT_EQ(s.GrdColWdth, 500);
    EXPECT_EQ(s.SrchDvAnd, ';');
    EXPECT_EQ(s.SrchDvOr, '|');
    EXPECT_EQ(s.SrchDvNot, '~');
    EXPECT_EQ(s.SrchDvNotI, '~');
    // The caption is compared with its exact spacing. The copy setting is 0 here and adds no word
    // between Client and 確認.
    EXPECT_EQ(s.LMssg2Cptn(), "MSJ  変更    Client    確認   ;   |   ~");
}

// The field member is the 1-based position in the comma-separated text where parsing stopped, not
// an index into a list.
struct DBSetRow {
    const char* name;
    const char* text;
    int field;
    const char* message;
};

TEST(DBSet, MessagesNameTheFailingField) {
    // Widths 0 and 10001 are both refused. A text that ends after five fields reports 5, the field
    // lacking its comma, and not 6. A repeated symbol is reported at the later of the two fields:
    // an OR symbol equal to AND gives 8. For the last field, nothing after the comma is an invalid
    // setting, while a second comma there is read as the symbol itself and gets its own message.
    const DBSetRow rows[] = {
        {"or equal to and", "1,0,C,0,1,500,;,;,~", 8, "AND記号 と OR記号 が同じ"},
        {"bad use condition", "1,0,X,0,1,500,;,|,~", 3, "DBSet の設定が正しくない 3"},
        {"no comma after 5", "1,0,C,0,1", 5, "DBSet コンマ(,) がない 5"},
        {"width 0", "1,0,C,0,1,0,;,|,~", 6, "DBSet の設定が正しくない 6"},
        {"width 10001", "1,0,C,0,1,10001,;,|,~", 6, "DBSet の設定が正しくない 6"},
        {"width not a number", "1,0,C,0,1,abc,;,|,~", 6, "DBSet の設定が正しくない 6"},
        {"empty and symbol", "1,0,C,0,1,500,,|,~", 7, "DBSet の設定が正しくない 7"},
        {"empty not symbol", "1,0,C,0,1,500,;,|,", 9, "DBSet の設定が正しくない 9"},
        {"not is comma", "1,0,C,0,1,500,;,|,,", 9, "区切り文字にコンマ(,)は使用できない"},
        {"not equal to and", "1,0,C,0,1,500,;,|,;", 9, "AND記号 と NOT記号 が同じ"},
        {"not equal to or", "1,0,C,0,1,500,;,|,|", 9, "OR記号 と NOT記号 が同じ"},
        {"copy value outside list", "1,0,C,X,1,500,;,|,~", 4, "DBSet の設定が正しくない 4"},
        {"data change 2", "2,0,C,0,1,500,;,|,~", 1, "DBSet の設定が正しくない 1"},
    };
    for (const DBSetRow& row : rows) {
        DatabaseSettings s;
        const DBSetResult r = DBSetTr(QString::fromUtf8(row.text), s);
        EXPECT_FALSE(r.ok) << row.name;
        EXPECT_EQ(r.field, row.field) << row.name;
        EXPECT_EQ(r.message, QString::fromUtf8(row.message)) << row.name;
    }
}

// DBSetTr writes into the settings as it goes and does not roll back. Here fields 1 and 2 are
// stored before the X in field 3 stops it, so a caller that needs all or nothing must parse into a
// copy.
TEST(DBSet, FieldsBeforeTheFailingOneStayApplied) {
    DatabaseSettings s;
    const DBSetResult r = DBSetTr(QStringLiteral("0,1,X,0,1,500,;,|,~"), s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(s.DtBsChng, 0);
    EXPECT_EQ(s.provider, 1);
    EXPECT_EQ(s.UseCrsr, 3);  // untouched
}

TEST(DBSet, BlanksBeforeFieldsAndOtherChoices) {
    DatabaseSettings s;
    // Blanks after the commas are skipped, and the ninth field takes one character, so the
    // trailing " rest" does no harm. The symbols may be full-width characters: 0xFF06 is the ＆ and
    // 0xFFE3 the ￣ of this text.
    ASSERT_TRUE(DBSetTr(QStringLiteral(" 0, 1, S, CSV, 0, 20, ＆, ∪, ￣ rest"), s).ok);
    EXPECT_EQ(s.LckTyp(), "1");
    EXPECT_EQ(s.DSNFlUsShw(), "DSN");
    EXPECT_EQ(s.CrsrTyp(), "1");
    EXPECT_EQ(s.UseCrsrShw(), "Server");
    EXPECT_EQ(s.CpyLnFdShw(), "CSV");
    EXPECT_EQ(s.MsgBxCpyGrdShw(), "");
    EXPECT_EQ(s.GrdColWdth, 20);
    EXPECT_EQ(s.SrchDvAnd, QChar(0xFF06));
    EXPECT_EQ(s.SrchDvNot, QChar(0xFFE3));
}

// The kind uses the same numbers that databaseKind returns. The ownTable flag is expected true for
// the text kinds 1 and 101 and false for the other kinds listed.
struct PlanRow {
    const char* name;
    int kind;
    int provider;
    const char* string;
    const char* shown;
    bool ownTable;
};

// With provider 0, kind 100 gets the Jet provider and the other listed kinds an ODBC driver
// string. With provider 1, a DSN file from the folder in the third argument is used instead, even
// for kind 100. The same .mdb path is passed in each row, which shows that the kind argument and
// not the file extension picks the driver.
TEST(ConnectionPlan, StringsByKindAndProvider) {
    const PlanRow rows[] = {
        {"mdb", 100, 0, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/a.mdb", "MSJ", false},
        {"mdb with dsn files", 100, 1, "Provider=MSDASQL;FileDSN=/db/Accss.DSN;DATABASE=/d/a.mdb", "ODBC", false},
        {"csv", 101, 0, "Provider=MSDASQL;DRIVER={Microsoft Text Driver (*.txt; *.csv)};DATABASE=/d/a.mdb", "ODBC", true},
        {"txt", 1, 0, "Provider=MSDASQL;DRIVER={Microsoft Text Driver (*.txt; *.csv)};DATABASE=/d/a.mdb", "ODBC", true},
        {"xls", 102, 0, "Provider=MSDASQL;DRIVER={Microsoft Excel Driver (*.xls)};DATABASE=/d/a.mdb", "ODBC", false},
        {"paradox", 103, 0, "Provider=MSDASQL;DRIVER={Microsoft Paradox Driver (*.db )};DATABASE=/d/a.mdb", "ODBC", false},
        {"dbase", 105, 0, "Provider=MSDASQL;DRIVER={Microsoft dBase Driver (*.dbf)};DATABASE=/d/a.mdb", "ODBC", false},
        {"foxpro", 106, 0, "Provider=MSDASQL;DRIVER={Microsoft FoxPro VFP Driver (*.dbf)};DATABASE=/d/a.mdb", "ODBC", false},
        {"foxpro with dsn files", 106, 1, "Provider=MSDASQL;FileDSN=/db/FxPr.DSN;DATABASE=/d/a.mdb", "ODBC", false},
        {"csv with dsn files", 101, 1, "Provider=MSDASQL;FileDSN=/db/Txt.DSN;DATABASE=/d/a.mdb", "ODBC", true},
    };
    for (const PlanRow& row : rows) {
        // Fresh settings for each row keep a provider of 1 from leaking into the next one.
        DatabaseSettings s;
        s.provider = row.provider;
        const ConnectionPlan p = planConnection(row.kind, QStringLiteral("/d/a.mdb"), QStringLiteral("/db"), s);
        ASSERT_TRUE(p.ok) << row.name;
        EXPECT_EQ(p.CnnctnSet, QString::fromUtf8(row.string)) << row.name;
        // The shown name comes from the plan, not from the settings: a csv row with provider 0
        // still shows ODBC, because that is what the connection uses.
        EXPECT_EQ(p.PrvdrNameShw, QString::fromUtf8(row.shown)) << row.name;
        EXPECT_EQ(p.ownTable, row.ownTable) << row.name;
    }
}

TEST(ConnectionPlan, KindsWithoutADriverCannotBeHandled) {
    // -10 is what databaseKind gives for a name without an extension, and 104 lies in the gap
    // between the handled kinds 103 and 105. Being near a handled number is not enough.
    for (int kind : {-10, 10, 2, 11, -1, 104}) {
        const ConnectionPlan p = planConnection(kind, QStringLiteral("/d/x"), QStringLiteral("/db/"), {});
        EXPECT_FALSE(p.ok) << kind;
        EXPECT_EQ(p.error, "処理できないファイル") << kind;
    }
}

// Only the part after the last separator counts, and a backslash is a separator too. In
// /home/u/my.data/shop the last dot belongs to the folder, so the file has no extension and gives
// -10. The extension is matched without regard to case.
TEST(FileKind, JudgedOnTheFileNameNotThePath) {
    EXPECT_EQ(databaseKind(QStringLiteral("/home/u/my.data/shop.csv")), 101);
    EXPECT_EQ(databaseKind(QStringLiteral("/home/u/my.data/shop")), -10);
    EXPECT_EQ(databaseKind(QStringLiteral("/home/u/data")), -10);
    EXPECT_EQ(databaseKind(QStringLiteral("C:\\a.b\\x.Mdb")), 100);
}

TEST(FileKind, ReaderByKindAndFirstBytes) {
    // The lengths are given because the data contains NUL bytes. Without them the Jet and ACE
    // headers, which begin with NUL, would become empty arrays, and an empty .mdb is expected to
    // choose SQLite.
    const QByteArray sqlite("SQLite format 3\0rest", 20);
    const QByteArray jet = QByteArray("\x00\x01\x00\x00Standard Jet DB\0", 20);
    const QByteArray ace = QByteArray("\x00\x01\x00\x00Standard ACE DB\0", 20);
    const QByteArray other("junk junk junk junk junk");
    // The first bytes can override the kind: an SQLite header under kind 103 chooses SQLite
    // instead of Paradox. They do not for kind 1, which stays Text, nor for kind 10, which stays
    // None. For kind 100 the bytes decide alone, and unknown content gives None.
    struct Row {
        const char* name;
        int kind;
        QByteArray head;
        Reader reader;
    } rows[] = {
        {"sqlite named mdb", 100, sqlite, Reader::SQLite},
        {"jet mdb", 100, jet, Reader::Jet},
        {"ace mdb", 100, ace, Reader::Jet},
        {"empty mdb is a new database", 100, QByteArray(), Reader::SQLite},
        {"unknown mdb", 100, other, Reader::None},
        {"csv", 101, other, Reader::Text},
        {"txt", 1, sqlite, Reader::Text},
        {"xls", 102, other, Reader::Excel},
        {"paradox", 103, other, Reader::Paradox},
        {"sqlite named db", 103, sqlite, Reader::SQLite},
        {"dbase", 105, other, Reader::DBase},
        {"foxpro", 106, other, Reader::DBase},
        {"rtf", 2, other, Reader::None},
        {"other", 10, sqlite, Reader::None},
    };
    for (const Row& r : rows) EXPECT_EQ(chooseReader(r.kind, r.head), r.reader) << r.name;
}

// Attributes keep the order of the keys, and a driver name is put in braces unless it already has
// them. The database path is appended only when there is no DATABASE key: the first case keeps
// shop, while in the second DBQ does not count as one and the path is added.
TEST(Dsn, ConnectionStringsFromKeys) {
    const OdbcString a = odbcConnectionString(
        {{"DRIVER", "PostgreSQL Unicode"}, {"SERVER", "127.0.0.1"}, {"DATABASE", "shop"}}, "/d/x.mdb");
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.text, "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;DATABASE=shop");
    const OdbcString b = odbcConnectionString({{"DRIVER", "{SQLite3}"}, {"DBQ", "/d/x.mdb"}}, "/d/x.mdb");
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.text, "DRIVER={SQLite3};DBQ=/d/x.mdb;DATABASE=/d/x.mdb");
}

// A semicolon ends an attribute in an ODBC string, so the SERVER value in the first row would
// otherwise bring in a second DRIVER. Values with braces, line breaks or NUL are refused too, and
// the message names the key. The database path passes the same check under the name DATABASE.
// Braces that enclose a whole driver name are accepted, as the test above shows, but one inside it
// is not.
TEST(Dsn, ValuesThatWouldAddAttributesAreRefused) {
    struct Row {
        const char* name;
        DsnKeys keys;
        const char* database;
        const char* error;
    } rows[] = {
        {"semicolon loads a library", {{"DRIVER", "x"}, {"SERVER", "x;DRIVER=/some/library.so"}}, "/d", "DSNファイルの値に使用できない文字がある  SERVER"},
        {"open brace", {{"DRIVER", "x"}, {"PWD", "{a"}}, "/d", "DSNファイルの値に使用できない文字がある  PWD"},
        {"close brace in driver", {{"DRIVER", "a}b"}}, "/d", "DSNファイルの値に使用できない文字がある  DRIVER"},
        {"line feed", {{"DRIVER", "x"}, {"UID", QStringLiteral("a\nb")}}, "/d", "DSNファイルの値に使用できない文字がある  UID"},
        {"carriage return", {{"DRIVER", "x"}, {"UID", QStringLiteral("a\rb")}}, "/d", "DSNファイルの値に使用できない文字がある  UID"},
        {"nul", {{"DRIVER", "x"}, {"UID", QString(QChar(0))}}, "/d", "DSNファイルの値に使用できない文字がある  UID"},
        {"database path with semicolon", {{"DRIVER", "x"}}, "/d/a;DRIVER=b.so", "DSNファイルの値に使用できない文字がある  DATABASE"},
        {"no driver", {{"SERVER", "x"}}, "/d", "DSNファイルにドライバーの指定がない"},
    };
    for (const Row& r : rows) {
        const OdbcString s = odbcConnectionString(r.keys, QString::fromUtf8(r.database));
        EXPECT_FALSE(s.ok) << r.name;
        EXPECT_EQ(s.error, QString::fromUtf8(r.error)) << r.name;
    }
}

// Builds the common search input. The separator symbols stay at their defaults, which the tables
// below use as ; for AND, | for OR and ~ for NOT.
SearchInput input(const char* text, const char* field = "Name") {
    SearchInput in;
    in.text = QString::fromUtf8(text);
    in.table = QStringLiteral("Items");
    // The order matters: field searches address these by position from 1, so 2 is Price and 4 is
    // Name. The second value is the type number; fields of type 205 are treated as binary and
    // cannot be searched.
    in.fields = {{"ID", 3}, {"Price", 5}, {"Qty", 3}, {"Name", 202}, {"Pic", 205}};
    in.field = QString::fromUtf8(field);
    return in;
}

// A field of * searches across the fields. The field-search rows also pass it, but there the
// number in the text picks the field.
struct SqlRow {
    const char* name;
    const char* text;
    const char* field;
    const char* sql;
};

// Terms are split at the symbols and each becomes one LIKE: a*;~b* gives LIKE 'a*' AND NOT LIKE
// 'b*'. The Jet wildcards stay as typed, since this step still produces Jet SQL. Quotes are
// doubled so that a term cannot end its own literal. With *, the whole condition is repeated for
// each non-binary field and joined with OR, which leaves out Pic.
TEST(CharacterSearch, BuildsTheJetSql) {
    const SqlRow rows[] = {
        {"one term", "abc", "Name", "SELECT * FROM [Items] WHERE (([Name] LIKE 'abc'))"},
        {"and with negation", "a*;~b*", "Name",
         "SELECT * FROM [Items] WHERE (([Name] LIKE 'a*') AND ( NOT [Name] LIKE 'b*'))"},
        {"or", "a|b", "Name", "SELECT * FROM [Items] WHERE (([Name] LIKE 'a') OR ([Name] LIKE 'b'))"},
        {"leading blanks skipped", "  a; b", "Name",
         "SELECT * FROM [Items] WHERE (([Name] LIKE 'a') AND ([Name] LIKE 'b'))"},
        {"quote doubled", "O'Brien", "Name", "SELECT * FROM [Items] WHERE (([Name] LIKE 'O''Brien'))"},
        {"bracket kept inside the text", "a]b", "Name", "SELECT * FROM [Items] WHERE (([Name] LIKE 'a]b'))"},
        {"every non-binary field", "x", "*",
         "SELECT * FROM [Items] WHERE (([ID] LIKE 'x')) OR (([Price] LIKE 'x')) OR (([Qty] LIKE 'x')) OR "
         "(([Name] LIKE 'x'))"},
    };
    for (const SqlRow& row : rows) {
        const SearchSql r = SrcSetChr(input(row.text, row.field));
        ASSERT_TRUE(r.ok) << row.name << " " << r.message.toStdString();
        EXPECT_EQ(r.sql, QString::fromUtf8(row.sql)) << row.name;
    }
}

// Terms past the fifteenth are dropped and the result is still ok. The last check makes sure the
// rest of the text is not glued onto the fifteenth term.
TEST(CharacterSearch, SixteenTermsUseTheFirstFifteen) {
    const SearchSql r = SrcSetChr(input("1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16"));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.sql.contains("LIKE '15'"));
    EXPECT_FALSE(r.sql.contains("LIKE '16'"));
    EXPECT_FALSE(r.sql.contains("15|16"));
}

TEST(CharacterSearch, BinaryFieldsAreNotSearched) {
    SearchSql r = SrcSetChr(input("x", "Pic"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "バイナリデータ は検索できない");
    // With * the binary fields are passed over, so a table that has nothing else leaves no field
    // to search and gets its own message.
    SearchInput only = input("x", "*");
    only.fields = {{"A", 205}, {"B", 128}};
    r = SrcSetChr(only);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "バイナリフィールドしかない");
}

// A missing term after a separator does not fail the search. It is reported in notes, so a caller
// that looks only at ok will miss it.
TEST(CharacterSearch, EmptyTermIsANote) {
    const SearchSql r = SrcSetChr(input("a;"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.notes, QStringList{"; or |の前に文字がない"});
}

TEST(FieldSearch, BuildsTheJetSql) {
    const SqlRow rows[] = {
        {"two groups", "2[>100;<500];3[=1]", "*",
         "SELECT * FROM [Items] WHERE ( (( [Price] > 100 ) AND ( [Price] < 500 )) AND (( [Qty] = 1 )) )"},
        {"or groups", "2[>=1|<=0]|3[<>2]", "*",
         "SELECT * FROM [Items] WHERE ( (( [Price] >= 1 ) OR ( [Price] <= 0 )) OR (( [Qty] <> 2 )) )"},
        {"between in not in", "1[B 1 AND 5;I 1,2;N 3]", "*",
         "SELECT * FROM [Items] WHERE ( (( [ID] BETWEEN 1 AND 5 ) AND ( [ID] IN (1,2) ) AND ( [ID] NOT IN (3) )) )"},
        {"like keeps its quotes", "4['a;b*']", "*", "SELECT * FROM [Items] WHERE ( (( [Name] LIKE 'a;b*' )) )"},
        {"like with doubled quote", "4['O''B*']", "*",
         "SELECT * FROM [Items] WHERE ( (( [Name] LIKE 'O''B*' )) )"},
        {"negated condition", "3[~=1]", "*", "SELECT * FROM [Items] WHERE ( (( NOT [Qty] = 1 )) )"},
        {"negated group", "~3[=1]", "*", "SELECT * FROM [Items] WHERE ( ( NOT (( [Qty] = 1 ))) )"},
        {"negated group after number", "3~[=1]", "*", "SELECT * FROM [Items] WHERE ( ( NOT (( [Qty] = 1 ))) )"},
    };
    for (const SqlRow& row : rows) {
        const SearchSql r = SrcSetFld(input(row.text, row.field));
        ASSERT_TRUE(r.ok) << row.name << " " << r.message.toStdString();
        EXPECT_EQ(r.sql, QString::fromUtf8(row.sql)) << row.name;
    }
}

struct ErrorRow {
    const char* name;
    const char* text;
    const char* message;
};

TEST(FieldSearch, EveryErrorMessage) {
    // A number that is out of range or not whole is invalid, whereas text without a number counts
    // as missing. The parenthesis row has one of each kind, so comparing totals would accept it;
    // it is refused because the first ) closes something never opened, which would let the value
    // break out of its condition.
    const ErrorRow rows[] = {
        {"field number too large", "9[=1]", "フィールドNo. が不正"},
        {"field number zero", "0[=1]", "フィールドNo. が不正"},
        {"field number fraction", "1.5[=1]", "フィールドNo. が不正"},
        {"field number missing", "x[=1]", "フィールドNo. がない"},
        {"no bracket", "2>5]", "~ or [がない"},
        {"no closing bracket", "2[>5", "] がない"},
        {"groups not joined", "2[>5][=1]", "][ 括弧間にAND記号(;), OR記号(|)がない"},
        {"no operator", "2[5]", "演算子  or  ' がない"},
        {"open quote", "4['abc]", "' がない"},
        {"comment in value", "2[=1 -- x]", "検索値に使用できない記号  --"},
        {"block comment in value", "2[=1 /* x]", "検索値に使用できない記号  /*"},
        {"closing parenthesis", "2[=1 ) OR ( 1=1]", "検索値の括弧が正しくない"},
        {"empty text", "", "~ or [がない"},
    };
    for (const ErrorRow& row : rows) {
        const SearchSql r = SrcSetFld(input(row.text, "*"));
        EXPECT_FALSE(r.ok) << row.name;
        EXPECT_EQ(r.message, QString::fromUtf8(row.message)) << row.name;
    }
}

// The semicolon separates conditions only while it is the AND symbol. With another symbol chosen
// it would be carried into the SQL as part of the value, so it is refused there.
TEST(FieldSearch, SemicolonRefusedWhenItIsNotTheAndSymbol) {
    SearchInput in = input("2[=1; DROP TABLE Items]", "*");
    in.andSymbol = QChar(0xFF06);
    const SearchSql r = SrcSetFld(in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "検索値に使用できない記号  ;");
}

// The sqlite member holds the expected output for whichever dialect the test asks for, so in the
// Standard table it is not SQLite text.
struct JetRow {
    const char* name;
    const char* jet;
    const char* sqlite;
};

TEST(JetTranslator, TurnsJetFormsIntoSqlite) {
    // A doubled ]] stands for one ] in a name, so [a]]b] becomes "a]b". TOP moves to the end of
    // its own SELECT as LIMIT, which in a subquery is before the closing parenthesis. Slashed
    // dates are read as month, day, year: 1/31/2024 gives 2024-01-31. Nothing inside a quoted text
    // is translated, and LIKE patterns keep their Jet wildcards in this dialect.
    const JetRow rows[] = {
        {"names", "SELECT * FROM [My Table] WHERE ([a]]b] LIKE 'x*')",
         "SELECT * FROM \"My Table\" WHERE (\"a]b\" LIKE 'x*')"},
        {"quotes inside text untouched", "SELECT '[a] & #1/2/2000# TOP 3' FROM t",
         "SELECT '[a] & #1/2/2000# TOP 3' FROM t"},
        {"double-quoted text", "SELECT * FROM t WHERE a = \"it's\"", "SELECT * FROM t WHERE a = 'it''s'"},
        {"top", "SELECT TOP 5 * FROM t ORDER BY a", "SELECT * FROM t ORDER BY a LIMIT 5"},
        {"top in a subquery", "SELECT * FROM t WHERE a IN (SELECT TOP 2 b FROM u)",
         "SELECT * FROM t WHERE a IN (SELECT b FROM u LIMIT 2)"},
        {"distinctrow and top", "SELECT DISTINCTROW TOP 1 a FROM t", "SELECT DISTINCT a FROM t LIMIT 1"},
        {"us date", "SELECT * FROM t WHERE d > #1/31/2024#", "SELECT * FROM t WHERE d > '2024-01-31'"},
        {"iso date with time", "SELECT * FROM t WHERE d = #2024-02-03 13:04:05#",
         "SELECT * FROM t WHERE d = '2024-02-03 13:04:05'"},
        {"concatenation", "SELECT a & ' ' & b FROM t", "SELECT a || ' ' || b FROM t"},
        {"iif nested", "SELECT IIF(a > 1, IIF(b, 'x', 'y'), 'z') FROM t",
         "SELECT (CASE WHEN a > 1 THEN (CASE WHEN b THEN 'x' ELSE 'y' END) ELSE 'z' END) FROM t"},
        {"trailing semicolon", "SELECT 1;", "SELECT 1"},
    };
    for (const JetRow& row : rows) {
        const Translation t = translateJet(QString::fromUtf8(row.jet), Dialect::SQLite, false);
        ASSERT_TRUE(t.ok) << row.name << " " << t.error.toStdString();
        EXPECT_EQ(t.sql, QString::fromUtf8(row.sqlite)) << row.name;
    }
}

// Here the pattern itself is rewritten: * becomes % and ? becomes _. A % that was typed must stay
// literal, so 100%* turns into 100\%% with a backslash as the escape character. LIKE has no
// character lists, so a pattern with [!a-c] or # switches to SIMILAR TO with [^a-c] and [0-9]. The
// bracketed name is also cast to VARCHAR; the bare n is not.
TEST(JetTranslator, StandardDialectRewritesPatterns) {
    const JetRow rows[] = {
        {"star and question", "SELECT * FROM [t] WHERE ([n] LIKE 'a*b?')",
         "SELECT * FROM \"t\" WHERE (CAST(\"n\" AS VARCHAR) LIKE 'a%b_' ESCAPE '\\')"},
        {"percent is literal", "SELECT * FROM t WHERE n LIKE '100%*'", "SELECT * FROM t WHERE n LIKE '100\\%%' ESCAPE '\\'"},
        {"lists", "SELECT * FROM t WHERE n LIKE '[!a-c]#*'",
         "SELECT * FROM t WHERE n SIMILAR TO '[^a-c][0-9]%' ESCAPE '\\'"},
    };
    for (const JetRow& row : rows) {
        const Translation t = translateJet(QString::fromUtf8(row.jet), Dialect::Standard, false);
        ASSERT_TRUE(t.ok) << row.name << " " << t.error.toStdString();
        EXPECT_EQ(t.sql, QString::fromUtf8(row.sqlite)) << row.name;
    }
}

TEST(JetTranslator, Refusals) {
    const struct {
        const char* name;
        const char* jet;
        // Marks SQL that was built from a search form, and is passed as the third argument of
        // translateJet. Such text may not contain even a final semicolon, which is dropped without
        // complaint from typed SQL, as in the table of Jet forms above.
        bool generated;
        const char* error;
    } rows[] = {
        {"second statement", "SELECT 1; DROP TABLE t", false, "SQL文は1つだけ"},
        {"semicolon in a generated form", "SELECT * FROM t WHERE a = 1;", true, "検索値に使用できない記号  ;"},
        {"comment in a generated form", "SELECT * FROM t WHERE a = 1 --", true, "検索値に使用できない記号  --"},
        {"open text", "SELECT 'abc", false, "' がない"},
        {"open name", "SELECT [abc", false, "] がない"},
        {"bad date", "SELECT #31/31/2024#", false, "日付 #～# が正しくない"},
        {"top percent", "SELECT TOP 5 PERCENT * FROM t", false, "このSQLは処理できない  TOP PERCENT"},
    };
    for (const auto& row : rows) {
        const Translation t = translateJet(QString::fromUtf8(row.jet), Dialect::SQLite, row.generated);
        EXPECT_FALSE(t.ok) << row.name;
        EXPECT_EQ(t.error, QString::fromUtf8(row.error)) << row.name;
    }
}

// The pattern must cover the whole value, and letter case is ignored. * may match nothing, but ?
// and # need one character each, so a?c does not match ac. % and _ are ordinary characters. A
// wildcard in brackets is literal, as is a [ that is never closed. For *a*b on xaxb the second *
// takes the middle x so that b can match the end.
TEST(JetLike, PatternValueExpected) {
    const struct {
        const char* pattern;
        const char* value;
        bool expected;
    } rows[] = {
        {"abc", "abc", true},      {"abc", "ABC", true},      {"abc", "abcd", false},
        {"a*", "a", true},         {"a*", "abc", true},       {"a*", "ba", false},
        {"*c", "abc", true},       {"*b*", "abc", true},      {"a?c", "abc", true},
        {"a?c", "ac", false},      {"#", "7", true},          {"#", "x", false},
        {"[abc]x", "bx", true},    {"[abc]x", "dx", false},   {"[!abc]x", "dx", true},
        {"[!abc]x", "ax", false},  {"[a-c]*", "Cat", true},   {"[*]", "*", true},
        {"[*]", "a", false},       {"a[?]", "a?", true},      {"100%", "100%", true},
        {"100%", "1000", false},   {"_", "_", true},          {"_", "a", false},
        {"*", "", true},           {"?", "", false},          {"[a", "[a", true},
        {"日本*", "日本語", true}, {"**a", "ba", true},        {"*a*b", "xaxb", true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(jetLike(QString::fromUtf8(r.pattern), QString::fromUtf8(r.value)), r.expected)
            << r.pattern << " ~ " << r.value;
    // The optional third argument is an escape character. After it the * loses its special
    // meaning, so the pattern matches a* itself but not ab.
    EXPECT_TRUE(jetLike(QStringLiteral("a!*"), QStringLiteral("a*"), QChar('!')));
    EXPECT_FALSE(jetLike(QStringLiteral("a!*"), QStringLiteral("ab"), QChar('!')));
}

// Finding SELECT in the text is not enough: a DROP or CREATE statement stays a command even when
// the word appears later, in a comment or in a view's definition.
TEST(QueryText, DropMakesACommandEvenWithSelect) {
    EXPECT_TRUE(isQueryText(QStringLiteral("select * from t")));
    EXPECT_FALSE(isQueryText(QStringLiteral("DROP TABLE t -- SELECT")));
    EXPECT_FALSE(isQueryText(QStringLiteral("CREATE VIEW v AS SELECT 1")));
    EXPECT_FALSE(isQueryText(QStringLiteral("DELETE FROM t")));
}

// Repeats are looked for only among the ten newest items. After 0 to 10 the list runs from 10 down
// to 0, so 5 is found and skipped, while 0 in eleventh place is added again. The list can
// therefore hold duplicates.
TEST(SearchHistory, EnterKeepsNewestFirstAndSkipsRecentRepeats) {
    SearchHistory h;
    for (int i = 0; i < 11; ++i) h.enter(QString::number(i));
    h.enter(QStringLiteral("5"));  // among the first ten
    EXPECT_EQ(h.items.size(), 11);
    h.enter(QStringLiteral("0"));  // the eleventh item: entered again
    EXPECT_EQ(h.items.size(), 12);
    EXPECT_EQ(h.items.first(), "0");
    // Blank and null texts are ignored, so the size stays at 12.
    h.enter(QStringLiteral(" "));
    h.enter(QString());
    EXPECT_EQ(h.items.size(), 12);
    // 12 items and 200 new ones would make 212. The list is cut to 150 from the old end, which
    // keeps x199 in front.
    for (int i = 0; i < 200; ++i) h.enter(QStringLiteral("x%1").arg(i));
    EXPECT_EQ(h.items.size(), 150);
    EXPECT_EQ(h.items.first(), "x199");
}

TEST(SearchHistory, ClipboardLinesAndBack) {
    SearchHistory h;
    // A carriage return ends a line, with or without a line feed after it. The empty line is not
    // counted, so only a and b are added.
    EXPECT_EQ(h.addLines(QStringLiteral("a\r\n\r\nb\rc")), 2);  // "c" has no carriage return
    EXPECT_EQ(h.items, (QStringList{"b", "a"}));
    // Each line goes to the front, which is why b comes first. Feeding this joined text to
    // addLines on an empty history would reverse the order.
    EXPECT_EQ(h.joined(), "b\r\na\r\n");
    EXPECT_TRUE(h.remove(QStringLiteral("a")));
    EXPECT_FALSE(h.remove(QStringLiteral("a")));
}

}  // namespace
}  // namespace zevra::db
