// Binary and long-text fields: a binary value into BnryM0 and a binary
// memory into a field ("バイナリ変更"), a long text into TxtM0 and the data
// text box back into the field ("長テキスト変更"), on a real SQLite file
// with a BLOB column read back afterwards.
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "calcwin/window_support.h"
#include "database_window_fixture.h"
#include "database/table_edit.h"
#include "databasewin/fdtbs.h"
#include "databasewin/record_model.h"
#include "interp/paging.h"
#include "picturewin/picture_window.h"
#include "support/temp_folder.h"
#include "sqlite_files.h"

namespace zevra::test {
namespace {

// Checks how binary and long-text values pass between a database and the program's memories. The
// first test calls changeBinary directly on a fresh file; the others work the database window
// through its menu items, boxes and buttons. The window tests share a fixture that opens a file
// with these tables and picks Docs. Results are read back from the file itself, so a change that
// only reached the window would not pass. Row 2 has an empty value on purpose, as the text view
// passes over it.
const QStringList kSchema = {
    "CREATE TABLE Docs (ID INTEGER, Title VARCHAR(20), Body LONGTEXT, Data BLOB)",
    "INSERT INTO Docs VALUES (1, 'one', 'first text', x'0102')",
    "INSERT INTO Docs VALUES (2, 'two', 'second text', x'')",
    "INSERT INTO Docs VALUES (3, 'three', 'third text', x'FF00FF')",
    "CREATE TABLE Empty (Data BLOB)",
};

// Gives one entry a row, such as 1=0102; an empty value leaves nothing after the equals sign.
// Ordering by rowid keeps the rows in the order they were inserted.
const char* const kAllData = "SELECT ID || '=' || hex(Data) FROM Docs ORDER BY rowid";

struct BinaryCase {
    const char* name;
    const char* table;
    const char* field;
    // Position in the table counted from 1, so 0 and 4 both lie outside the three rows of Docs.
    int row;
    bool ok;
    const char* message;
    const char* data;  // every row's Data afterwards
};

TEST(ChangeBinary, WritesTheRowAtItsPositionOrRefusesWithNothingChanged) {
    const BinaryCase table[] = {
        {"second row", "Docs", "Data", 2, true, "", "1=0102;2=414200;3=FF00FF"},
        {"last row, name in other case", "Docs", "data", 3, true, "", "1=0102;2=;3=414200"},
        {"not a binary field", "Docs", "Body", 1, false, "フィールドが バイナリ型でない", "1=0102;2=;3=FF00FF"},
        {"no such field", "Docs", "Blob2", 1, false, "その列はない", "1=0102;2=;3=FF00FF"},
        {"row 0", "Docs", "Data", 0, false, "実在しない行", "1=0102;2=;3=FF00FF"},
        {"past the last row", "Docs", "Data", 4, false, "実在しない行", "1=0102;2=;3=FF00FF"},
        {"a table without records", "Empty", "Data", 1, false, "レコードがない", "1=0102;2=;3=FF00FF"},
    };
    for (const BinaryCase& c : table) {
        SCOPED_TRACE(c.name);
        // A new file for each case, so that a successful write does not show up in the next one.
        TempFolder tmp;
        const QString path = tmp.path("docs.mdb");
        makeSqlite(path, kSchema);
        db::EditResult r;
        {
            // The inner block ends the handle's life before removeDatabase. Qt wants no handle
            // left open on a connection that is removed.
            QSqlDatabase dbase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("binedit"));
            dbase.setDatabaseName(path);
            ASSERT_TRUE(dbase.open());
            // The length is given because the value ends in a zero byte, which a plain C string
            // would lose: it must arrive as 414200.
            r = db::edit::changeBinary(dbase, QString::fromUtf8(c.table), QString::fromUtf8(c.field), c.row,
                                       QByteArray("AB\0", 3));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("binedit"));
        EXPECT_EQ(r.ok, c.ok);
        // The message is compared only for refusals.
        if (!c.ok) EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        // Checked after refusals too: they must leave every row as it was.
        EXPECT_EQ(readBack(path, kAllData), QString::fromUtf8(c.data));
    }
}

// Opens the sample database in the window and selects Docs before each test. The helpers act as a
// user would, by typing into a box and pressing Enter or by triggering a menu item, so the tests
// go through the window's own handlers.
class BinaryWindow : public DatabaseWindowTest {
protected:
    void SetUp() override {
        DatabaseWindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the windows are used.
        if (HasFatalFailure()) return;
        pictures = pictureWindow(window);
        ASSERT_NE(pictures, nullptr);
        path = tmp.path("docs.mdb");
        makeSqlite(path, kSchema);
        // Stands in for the file dialog and answers with the prepared file. It has to be in place
        // before the command below opens the database.
        d->openDialog = [this](const QString&) { return path; };
        window.windowCommand("DtBsTr")->trigger();
        ASSERT_EQ(d->DtBsFlOpnSw(), 3);
        // Setting the text alone selects nothing; the Enter that follows does.
        box("CmbTblVw")->setEditText(QStringLiteral("Docs"));
        enter("CmbTblVw");
    }
    QString status() { return d->findChild<QLabel*>(QStringLiteral("LMssg2"))->text(); }
    void menu(const char* item) { d->findChild<QAction*>(QLatin1String(item))->trigger(); }
    void chooseField(const QString& field) {
        box("CmbFldVw")->setEditText(field);
        enter("CmbFldVw");
    }
    // The text view is chosen first, then the field, because the field choice is what shows a
    // record in it.
    void textView(const QString& field) {
        menu("DtBsTxtVw");
        window.setDataVisible(true);  // the record buttons move at once
        chooseField(field);
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_EQ(d->DtBsOpnSw(), "SlctT");
    }
    void run(const QString& argument) {
        box("CmbSrch")->setEditText(argument);
        enter("CmbSrch");
    }
    void click(const char* button) { QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton); }

    QString path;
    PictureWindow* pictures = nullptr;
};

TEST_F(BinaryWindow, TheShownBinaryValueGoesToBnryM0) {
    textView(QStringLiteral("Data"));
    // Lengths are given throughout, as these values may hold zero bytes.
    EXPECT_EQ(pictures->memories()[0].bytes, QByteArray("\x01\x02", 2));
    EXPECT_TRUE(pictures->memories()[0].loaded);
    EXPECT_EQ(pictures->memories()[0].name, "Data1");
    EXPECT_EQ(status(), "BnryM0 に  Data1  を 記録");
    // The text view of a field holds the records that have a value: the
    // empty second row is passed over.
    click("BNxt");
    EXPECT_EQ(d->RcrdCnt(), 2);
    EXPECT_EQ(pictures->memories()[0].bytes, QByteArray("\xFF\x00\xFF", 3));
    // The number is the position in the view, not the ID: the second record with a value is the
    // row with ID 3.
    EXPECT_EQ(pictures->memories()[0].name, "Data2");
    EXPECT_EQ(status(), "BnryM0 に  Data2  を 記録");
}

struct BinaryCommandCase {
    const char* name;
    const char* argument;
    const char* message;
    const char* data;
};

TEST_F(BinaryWindow, BinaryChangeWritesAMemoryIntoTheRow) {
    // Only memory 1 is filled. Memory 2 stays empty for the case that needs an empty one.
    pictures->setBinaryMemory(1, QByteArray("\x00\x10\x20", 3), QStringLiteral("/tmp/sample.bin"));
    const char* const untouched = "1=0102;2=;3=FF00FF";
    // The argument is field, row, memory number. All cases share one database, so the one that
    // writes must stay last: after it the untouched text no longer holds. It puts the bytes 00 10
    // 20 into row 2, read back as 001020.
    const BinaryCommandCase table[] = {
        {"no row", "Data", "行がない", untouched},
        {"no memory number", "Data , 2", "メモリNo.がない", untouched},
        {"memory outside 0..3", "Data , 2 , 4", "BnryM0～3", untouched},
        {"an empty memory", "Data , 2 , 2", "BnryM2 にデータがない", untouched},
        {"not a binary field", "Body , 2 , 1", "フィールドが バイナリ型でない", untouched},
        {"no such row", "Data , 9 , 1", "実在しない行", untouched},
        {"no column name", " , 2 , 1", "列名がない", untouched},
        {"the memory into row 2", "Data , 2 , 1", " 2行目(全行での位置) のデータを BnryM1 に変更", "1=0102;2=001020;3=FF00FF"},
    };
    for (const BinaryCommandCase& c : table) {
        SCOPED_TRACE(c.name);
        // The command is chosen again for each case, so its label and prompt are checked anew
        // after each refusal.
        menu("DtBsBnryChng");
        ASSERT_EQ(d->findChild<QLabel*>(QStringLiteral("LDBSrch"))->text(), "バイナリ変更");
        EXPECT_EQ(status(), "フィールド名 , 行(主キー列での位置) , 0～3(BnryM)");
        run(QString::fromUtf8(c.argument));
        EXPECT_EQ(status(), QString::fromUtf8(c.message));
        EXPECT_EQ(readBack(path, kAllData), QString::fromUtf8(c.data));
    }
}

TEST_F(BinaryWindow, LongTextGoesToTxtM0AndBackFromTheDataBox) {
    textView(QStringLiteral("Body"));
    EXPECT_EQ(in().TxtM[0].text, "first text");
    // The name is made from the field and the record's position in the view.
    EXPECT_EQ(in().TxtM[0].name, "DB_Body1.TXT");
    EXPECT_EQ(status(), "TxtM0 に DB_Body1.TXT を記録");
    // Moves to record 2, which is the one the change below writes.
    click("BNxt");
    EXPECT_EQ(in().TxtM[0].text, "second text");
    menu("DtBsLngTxtChng");
    EXPECT_EQ(status(), "TxtBx のデータに変更");
    // Choosing the command has put the current text into the data box, ready to be edited.
    EXPECT_EQ(window.BxTxD()->toPlainText(), "second text");
    // A text longer than the search box holds goes through the data box.
    const QString longer = QString(300, QChar(u'あ')) + QStringLiteral("\r\nend");
    DTxt32Rc(in(), longer);
    // With an empty argument the new text comes from the data box.
    run(QString());
    // The CR LF must come back from the field as it was entered.
    EXPECT_EQ(readBack(path, "SELECT Body FROM Docs WHERE ID = 2"), longer);
    // The other two rows keep their text.
    EXPECT_EQ(readBack(path, "SELECT Body FROM Docs WHERE ID <> 2 ORDER BY ID"), "first text;third text");
}

TEST_F(BinaryWindow, LongTextChangeRefusesABinaryField) {
    textView(QStringLiteral("Data"));
    menu("DtBsLngTxtChng");
    EXPECT_EQ(status(), "バイナリ型は バイナリデータの変更 で変更");
    EXPECT_EQ(readBack(path, kAllData), "1=0102;2=;3=FF00FF");
}

TEST_F(BinaryWindow, BnryM0ShownAsAChosenKind) {
    // Asked for first, while memory 0 is still empty.
    menu("BnryM0DtVwInTXT");
    EXPECT_EQ(status(), "BnryM0にデータがない");
    // Saved through Qt as real BMP bytes, so that the size checked below proves the memory was
    // decoded.
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    pictures->setBinaryMemory(0, bmp, QStringLiteral("Data1"));
    menu("BnryM0DtVwInBMP");
    EXPECT_EQ(pictures->memories()[0].name, "Data1.BMP");
    EXPECT_EQ(pictures->addImage().size(), QSize(5, 4));
    // The name is cut at the first full stop, not the last: notes.v2.old becomes notes.TXT.
    pictures->setBinaryMemory(0, QByteArray("line one\r\n"), QStringLiteral("notes.v2.old"));
    menu("BnryM0DtVwInTXT");
    EXPECT_EQ(pictures->memories()[0].name, "notes.TXT");
    // A name that starts with its only full stop keeps it.
    pictures->setBinaryMemory(0, QByteArray("x\r\n"), QStringLiteral(".notes"));
    menu("BnryM0DtVwInTXT");
    EXPECT_EQ(pictures->memories()[0].name, ".notes.TXT");
    EXPECT_EQ(window.BxTxD()->toPlainText(), "line one\n");
    // The WMA item exists but is hidden.
    EXPECT_FALSE(d->findChild<QAction*>(QStringLiteral("BnryM0DtVwInWMA"))->isVisible());
}

}  // namespace
}  // namespace zevra::test
