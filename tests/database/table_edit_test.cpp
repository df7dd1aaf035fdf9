// Structural and record commands on a real SQLite file: each row gives the
// command, its arguments, the done or refusal text and the schema and rows
// read back afterwards.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "database/table_edit.h"
#include "support/temp_folder.h"

// Runs the commands that change table structure and records against a real SQLite file and checks
// both the reported text and what the file holds afterwards. EditFile builds the same small shop
// file for each test and passes its one open connection to the commands; rows and schema read back
// through that connection. StructuralCommands rebuilds the file before each table row, so a
// dropped table cannot affect the next one, while AddNRows only deletes what an earlier case
// added. The remaining tests run several steps on one file, where later steps rely on the state
// that earlier ones left.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zevra::db {
namespace {

// SetUp and reset both end in open, so each starts from the same tables. tmp holds the file and db
// is the handle to the connection named edit.
class EditFile : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    // A fresh file for the next row of a table.
    void reset() {
        // The connection is released first: the file should not be removed while it is open, and
        // open adds a connection of the same name again.
        TearDown();
        QFile::remove(tmp.path("shop.mdb"));
        open();
    }
    void open() {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
        db.setDatabaseName(tmp.path("shop.mdb"));
        ASSERT_TRUE(db.open());
        // The values matter to the cases below. Orders.Item holds 1, 2, 2, all found in Items.ID,
        // so a foreign key on it fits. Orders.Qty holds 5, 5, 7, with a duplicate and no match in
        // ID, so it can be neither a primary key nor a foreign key to Items. Big uses Qty, which
        // blocks dropping that column, and gives only order 12. Solo has a single column.
        // synchronous = OFF lets SQLite go on without waiting for the disk.
        for (const char* s : {
                 "PRAGMA synchronous = OFF",
                 "CREATE TABLE Items (ID INTEGER CONSTRAINT pkItems PRIMARY KEY, Price DOUBLE, Name VARCHAR(50))",
                 "INSERT INTO Items VALUES (1, 9.5, 'a')",
                 "INSERT INTO Items VALUES (2, 120, 'b')",
                 "INSERT INTO Items VALUES (3, 480, 'c')",
                 "CREATE INDEX ixName ON Items(Name)",
                 "CREATE TABLE Orders (No INTEGER, Item INTEGER, Qty INTEGER)",
                 "INSERT INTO Orders VALUES (10, 1, 5)",
                 "INSERT INTO Orders VALUES (11, 2, 5)",
                 "INSERT INTO Orders VALUES (12, 2, 7)",
                 "CREATE TRIGGER trOrders AFTER INSERT ON Orders BEGIN SELECT 1; END",
                 "CREATE VIEW Big AS SELECT * FROM Orders WHERE Qty > 5",
                 "CREATE TABLE Solo (Only1 TEXT)",
                 "INSERT INTO Solo VALUES ('x')",
             }) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QString::fromUtf8(s))) << s << q.lastError().text().toStdString();
        }
    }
    void TearDown() override {
        db.close();
        // The member must let go of its handle before removeDatabase; otherwise Qt warns that the
        // connection is still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("edit"));
    }
    // "a|b;c|d": the rows of a query, fields joined by "|", rows by ";".
    QString rows(const QString& sql) {
        QSqlQuery q(db);
        // A failed query comes back as text, so the comparison fails and shows the message from
        // SQLite instead of an empty result.
        if (!q.exec(sql)) return QStringLiteral("<error ") + q.lastError().text() + ">";
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
            out << r.join('|');
        }
        return out.join(';');
    }
    // Gives the CREATE text SQLite stores. The name goes between single quotes as it is, so it
    // must hold no quote itself.
    QString schema(const QString& name) {
        return rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '") + name + "'");
    }
    QString columns(const QString& table) { return rows(QStringLiteral("SELECT name FROM pragma_table_info('") + table + "')"); }

    zevra::test::TempFolder tmp;
    QSqlDatabase db;
};

struct StructuralRow {
    const char* name;
    // The command takes the connection by value, yet copies of a QSqlDatabase share one
    // connection, so it works on the file the fixture opened.
    std::function<EditResult(QSqlDatabase)> run;
    bool ok;
    const char* message;
    // Run on the same connection after the command, also when it refused, to show what the file
    // still holds.
    const char* query;     // read back afterwards
    const char* expected;
};

TEST_F(EditFile, StructuralCommands) {
    using namespace edit;
    // As a primary key Qty fails on its second 5, and the check Qty > 6 fails on a 5. The row that
    // drops pkItems packs three answers into one text: 0,0,0 for no key among the three columns, 1
    // for the index that is still there, and a,b,c for the names kept. Where a type or condition
    // carries a second statement, the command must refuse it and Items must still count 3 rows.
    const StructuralRow table[] = {
        {"add column", [](QSqlDatabase d) { return addColumn(d, "Items", "Stock", "LONG"); }, true,
         " フィールド Stock を追加", "SELECT name, type FROM pragma_table_info('Items') WHERE name = 'Stock'", "Stock|LONG"},
        {"add column with blank name in brackets", [](QSqlDatabase d) { return addColumn(d, "Items", "[Unit Price]", "text(20)"); }, true,
         " フィールド Unit Price を追加", "SELECT type FROM pragma_table_info('Items') WHERE name = 'Unit Price'", "TEXT(20)"},
        {"add column refuses an unknown type", [](QSqlDatabase d) { return addColumn(d, "Items", "X", "LONG; DROP TABLE Items"); }, false,
         "データ型が正しくない  LONG; DROP TABLE Items", "SELECT count(*) FROM Items", "3"},
        {"add column refuses a bad name", [](QSqlDatabase d) { return addColumn(d, "Items", "a]b", "LONG"); }, false,
         "名前に使用できない文字がある  a]b", "SELECT count(*) FROM pragma_table_info('Items')", "3"},
        {"add column needs a type", [](QSqlDatabase d) { return addColumn(d, "Items", "X", " "); }, false, "データ型がない",
         "SELECT count(*) FROM pragma_table_info('Items')", "3"},
        {"add column needs a table", [](QSqlDatabase d) { return addColumn(d, "", "X", "LONG"); }, false, "テーブル名を選択",
         "SELECT 1", "1"},
        {"drop column", [](QSqlDatabase d) { return dropColumn(d, "Orders", "Item"); }, true, " Item を削除",
         "SELECT * FROM Orders", "10|5;11|5;12|7"},
        {"drop column a view uses rolls back", [](QSqlDatabase d) { return dropColumn(d, "Orders", "Qty"); }, false,
         "変更を取り消した  error in view Big after drop column: no such column: Qty", "SELECT * FROM Orders",
         "10|1|5;11|2|5;12|2|7"},
        {"dropping the only column is refused and keeps the rows", [](QSqlDatabase d) { return dropColumn(d, "Solo", "Only1"); },
         false, "列が1つしかないテーブルの列は削除できない", "SELECT * FROM Solo", "x"},
        {"drop column that is not there", [](QSqlDatabase d) { return dropColumn(d, "Orders", "Nope"); }, false, "その列はない",
         "SELECT count(*) FROM Orders", "3"},
        {"create table", [](QSqlDatabase d) { return createTable(d, "Stock (Code LONG, [Long Name] TEXT(30))"); }, true,
         " テーブル Stock (Code LONG, [Long Name] TEXT(30)) を追加", "SELECT name, type FROM pragma_table_info('Stock')",
         "Code|LONG;Long Name|TEXT(30)"},
        {"create table refuses a statement in a type", [](QSqlDatabase d) { return createTable(d, "T (a LONG) ; DROP TABLE Items"); },
         false, "データ型がない", "SELECT count(*) FROM Items", "3"},
        {"drop table", [](QSqlDatabase d) { return dropTable(d, "Solo", "TABLE", "Solo"); }, true, " Solo を削除",
         "SELECT count(*) FROM sqlite_master WHERE name = 'Solo'", "0"},
        {"drop table must name the selected table", [](QSqlDatabase d) { return dropTable(d, "Solo", "TABLE", "Items"); }, false,
         "選択されているテーブルの名前と違う", "SELECT count(*) FROM Items", "3"},
        {"drop table refuses a view", [](QSqlDatabase d) { return dropTable(d, "Big", "VIEW", "Big"); }, false,
         "テーブルではない  (VIEW)", "SELECT count(*) FROM sqlite_master WHERE name = 'Big'", "1"},
        {"drop view", [](QSqlDatabase d) { return dropView(d, "Big", "VIEW", "[Big]"); }, true, " Big を削除",
         "SELECT count(*) FROM sqlite_master WHERE name = 'Big'", "0"},
        {"drop view refuses a table", [](QSqlDatabase d) { return dropView(d, "Items", "TABLE", "Items"); }, false,
         "ビューではない  (TABLE)", "SELECT count(*) FROM Items", "3"},
        {"rename", [](QSqlDatabase d) { return renameTable(d, "Solo", "Single"); }, true, " Single に変更",
         "SELECT * FROM Single", "x"},
        {"primary key on a table that has one", [](QSqlDatabase d) { return setPrimaryKey(d, "Items", "Name", "pk2"); }, false,
         "既に キーが設定されている", "SELECT count(*) FROM Items", "3"},
        {"primary key", [](QSqlDatabase d) { return setPrimaryKey(d, "Orders", "No", "pkOrders"); }, true, " No に主キーを設定",
         "SELECT * FROM Orders", "10|1|5;11|2|5;12|2|7"},
        {"duplicate key rolls back with every row", [](QSqlDatabase d) { return setPrimaryKey(d, "Orders", "Qty", "pkQty"); }, false,
         "変更を取り消した  UNIQUE constraint failed: zevra_rebuild_Orders.Qty", "SELECT * FROM Orders ORDER BY No",
         "10|1|5;11|2|5;12|2|7"},
        {"foreign key", [](QSqlDatabase d) { return setForeignKey(d, "Orders", "Item", "fkItem", "Items", "ID"); }, true,
         " Item に外部キーを設定", "SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('Orders')", "Items|Item|ID"},
        {"foreign key to a missing row rolls back", [](QSqlDatabase d) { return setForeignKey(d, "Orders", "Qty", "fkQty", "Items", "ID"); },
         false, "外部キーの条件に合わない行がある", "SELECT count(*) FROM pragma_foreign_key_list('Orders')", "0"},
        {"foreign key needs its parts", [](QSqlDatabase d) { return setForeignKey(d, "Orders", "Item", "fk", "", "ID"); }, false,
         "外部テーブル名がない", "SELECT 1", "1"},
        {"check", [](QSqlDatabase d) { return setCheck(d, "Orders", "ckQty", "Qty > 0"); }, true, " ckQty を設定",
         "SELECT count(*) FROM Orders", "3"},
        {"check that the rows break rolls back", [](QSqlDatabase d) { return setCheck(d, "Orders", "ckQty", "Qty > 6"); }, false,
         "変更を取り消した  CHECK constraint failed: ckQty", "SELECT count(*) FROM Orders", "3"},
        {"check refuses a second statement", [](QSqlDatabase d) { return setCheck(d, "Orders", "ck", "1) ; DROP TABLE Items; --"); },
         false, "制約条件が正しくない", "SELECT count(*) FROM Items", "3"},
        {"drop a column primary key keeps rows and index", [](QSqlDatabase d) { return dropConstraint(d, "Items", "pkItems"); }, true,
         " キーを解除", "SELECT (SELECT group_concat(pk) FROM pragma_table_info('Items')) || ':' || "
         "(SELECT count(*) FROM sqlite_master WHERE name = 'ixName') || ':' || (SELECT group_concat(Name) FROM Items)",
         "0,0,0:1:a,b,c"},
        {"drop a constraint that is not there", [](QSqlDatabase d) { return dropConstraint(d, "Items", "nope"); }, false,
         "キー が設定されていない", "SELECT count(*) FROM Items", "3"},
        {"drop an unnamed constraint", [](QSqlDatabase d) { return dropConstraint(d, "Items", "NoName"); }, false, "キー名がない",
         "SELECT 1", "1"},
    };
    for (const StructuralRow& row : table) {
        SCOPED_TRACE(row.name);
        // Rows change what later rows need: one drops Solo, and a later one renames it, which
        // works only on a fresh file.
        reset();
        const EditResult r = row.run(db);
        EXPECT_EQ(r.ok, row.ok);
        EXPECT_EQ(r.message, QString::fromUtf8(row.message));
        EXPECT_EQ(rows(QString::fromUtf8(row.query)), QString::fromUtf8(row.expected));
    }
}

TEST_F(EditFile, RebuildKeepsIndexesTriggersAndViews) {
    ASSERT_TRUE(edit::setPrimaryKey(db, "Orders", "No", "pkOrders").ok);
    // Indexes SQLite makes itself have no stored text, so sql IS NOT NULL leaves them out. Names
    // sort by byte, capitals first, which puts trOrders last.
    EXPECT_EQ(rows("SELECT type, name FROM sqlite_master WHERE tbl_name IN ('Orders', 'Big') AND sql IS NOT NULL ORDER BY name"),
              "view|Big;table|Orders;trigger|trOrders");
    // The view still finds the rebuilt table: only order 12 has Qty above 5.
    EXPECT_EQ(rows("SELECT No FROM Big"), "12");
    EXPECT_TRUE(schema("Orders").contains("CONSTRAINT \"pkOrders\" PRIMARY KEY (\"No\")"));
    // Then off again: the table is as it was before the key.
    ASSERT_TRUE(edit::dropConstraint(db, "Orders", "pkOrders").ok);
    // The column list matches the first CREATE statement word for word; only the table name is now
    // in quotes.
    EXPECT_EQ(schema("Orders"), "CREATE TABLE \"Orders\" (No INTEGER, Item INTEGER, Qty INTEGER)");
}

TEST_F(EditFile, ForeignKeyCheckedOnRebuildOfTheParent) {
    // Must succeed first: the Item values 1, 2, 2 all have a parent in Items, so the later refusal
    // comes from the lost key alone.
    ASSERT_TRUE(edit::setForeignKey(db, "Orders", "Item", "fkItem", "Items", "ID").ok);
    // Items loses its key: the child's foreign key no longer has a unique parent.
    const EditResult r = edit::dropConstraint(db, "Items", "pkItems");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "外部キーの条件に合わない行がある");
    // pk is 1 for the first key column, so ID is still the primary key after the refusal.
    EXPECT_EQ(rows("SELECT pk FROM pragma_table_info('Items') WHERE name = 'ID'"), "1");
}

TEST_F(EditFile, RecordCommandsGoByRowIdentity) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT rowid FROM Orders WHERE No = 11") && q.next());
    const qint64 id11 = q.value(0).toLongLong();

    QVariant v;
    QString message;
    // Blanks around the number are accepted; type 3 is the one AddNRows uses for a LONG field.
    ASSERT_TRUE(edit::fieldValue(" 42 ", 3, v, message));
    EXPECT_TRUE(edit::changeValue(db, "Orders", id11, "Qty", v).ok);
    EXPECT_EQ(rows("SELECT No, Qty FROM Orders ORDER BY No"), "10|5;11|42;12|7");

    EXPECT_FALSE(edit::fieldValue("4x", 3, v, message));
    EXPECT_EQ(message, "数値が正しくない");
    // Empty text is no error for type 5 and reads as 0.
    ASSERT_TRUE(edit::fieldValue("", 5, v, message));
    EXPECT_EQ(v.toDouble(), 0.0);

    // A row deleted meanwhile: nothing else is changed in its place.
    ASSERT_TRUE(q.exec("DELETE FROM Orders WHERE No = 11"));
    const EditResult gone = edit::changeValue(db, "Orders", id11, "Qty", 1);
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.message, "レコードが見つからない (変更していない)");
    EXPECT_EQ(rows("SELECT No, Qty FROM Orders ORDER BY No"), "10|5;12|7");

    // The highest rowid left is 3, so SQLite gives the new row 4, not the freed 2; id11 therefore
    // still matches no row below.
    const EditResult added = edit::addRow(db, "Orders", "No", 13);
    ASSERT_TRUE(added.ok);
    EXPECT_EQ(rows(QStringLiteral("SELECT No FROM Orders WHERE rowid = %1").arg(added.rowId)), "13");

    // Several rows in one transaction: a missing one keeps all of them.
    ASSERT_TRUE(q.exec("SELECT rowid FROM Orders WHERE No = 10") && q.next());
    const qint64 id10 = q.value(0).toLongLong();
    // id10 exists and id11 does not, so the call fails as a whole and orders 10, 12 and 13 all
    // remain.
    EXPECT_FALSE(edit::deleteRows(db, "Orders", {id10, id11}).ok);
    EXPECT_EQ(rows("SELECT count(*) FROM Orders"), "3");
    EXPECT_TRUE(edit::deleteRows(db, "Orders", {added.rowId, id10}).ok);
    EXPECT_EQ(rows("SELECT No FROM Orders"), "12");
}

struct NRowCase {
    const char* name;
    int type;
    const char* argument;
    const char* message;
    const char* rows;
};

TEST_F(EditFile, AddNRows) {
    // X counts up by one for each row: 10 , 3 adds 10, 11 and 12 after the three orders already
    // there.
    const NRowCase table[] = {
        {"the example: 10 , 3 on a LONG field", 3, "10 , 3", "Noフィールドに 3行追加", "10;11;12;10;11;12"},
        {"no N", 3, "10", "N がない", "10;11;12"},
        {"no X", 3, " , 3", "X がない", "10;11;12"},
        {"N must be positive", 3, "1, 0", "0 < N", "10;11;12"},
        {"type outside the list", 7, "1, 2", "データ型 [整数(2B,4B), 実数(8B), テキスト(1～255B)]", "10;11;12"},
        {"bad number", 3, "a, 2", "数値が正しくない", "10;11;12"},
    };
    for (const NRowCase& c : table) {
        SCOPED_TRACE(c.name);
        QSqlQuery q(db);
        // The orders from open have rowids 1 to 3, so this removes only what an earlier case
        // added, and each case starts from 10;11;12.
        ASSERT_TRUE(q.exec("DELETE FROM Orders WHERE rowid > 3"));
        const EditResult r = edit::addNRows(db, "Orders", "No", c.type, QString::fromUtf8(c.argument));
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(rows("SELECT No FROM Orders"), QString::fromUtf8(c.rows));
    }
}

}  // namespace
}  // namespace zevra::db
