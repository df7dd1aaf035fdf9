// Table editing through the database window: the edit menu, the argument in
// the search box and Enter, on a real SQLite file read back afterwards.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "calcwin/window_support.h"
#include "database_window_fixture.h"
#include "databasewin/fdtbs.h"
#include "databasewin/record_model.h"
#include "picturewin/picture_window.h"
#include "support/temp_folder.h"
#include "sqlite_files.h"

namespace zevra::test {
namespace {

// Drives table editing from the widgets down to the stored data: a menu action chooses a command,
// the search box or the input box supplies its argument, and Enter runs it. Before each SQLite
// test the fixture opens a three-row Items table and lists it in full; a second fixture does the
// same job for a comma-separated file. The order of calls matters: current cell first, then menu,
// then argument, because a command works on the cell that is current. Results are checked on
// several sides, mainly the message label, the grid model and a fresh read of the stored data, so
// a change that reached only the screen is noticed.
class EditWindow : public DatabaseWindowTest {
protected:
    void SetUp() override {
        DatabaseWindowTest::SetUp();
        // An ASSERT in the base SetUp leaves only that function. Without this check the code below
        // would go on with a null window pointer.
        if (HasFatalFailure()) return;
        path = tmp.path("shop.mdb");
        makeSqlite(path, {"CREATE TABLE Items (ID INTEGER, Name VARCHAR(20), Price DOUBLE)",
                          "INSERT INTO Items VALUES (1, 'apple', 120)", "INSERT INTO Items VALUES (2, 'banana', 80)",
                          "INSERT INTO Items VALUES (3, 'cherry', 300)"});
        if (HasFatalFailure()) return;
        // Replaces the file dialog, so it has to be set before the open command is triggered. The
        // lambda reads path when it is called.
        d->openDialog = [this](const QString&) { return path; };
        window.windowCommand("DtBsTr")->trigger();
        // The CSV fixture expects the same 3 after opening, so the value says that a source is
        // open, not which kind.
        ASSERT_EQ(d->DtBsFlOpnSw(), 3);
        enter("CmbTblVw");
        // The star asks for all columns. The tests count on that: column 0 is ID, 1 is Name and 2
        // is Price.
        box("CmbFldVw")->setEditText(QStringLiteral("*"));
        enter("CmbFldVw");
        ASSERT_EQ(d->gridModel()->rowCount(), 3);
    }
    QString status() { return d->findChild<QLabel*>(QStringLiteral("LMssg2"))->text(); }
    QTableView* grid() { return d->findChild<QTableView*>(QStringLiteral("DBGrd")); }
    void menu(const char* item) { d->findChild<QAction*>(QLatin1String(item))->trigger(); }
    // Chooses the grid cell (row0, column of `field`).
    void cell(int row0, int column0) {
        grid()->setFocus();
        grid()->setCurrentIndex(d->gridModel()->index(row0, column0));
    }
    // Setting the text runs nothing; Enter does. What the argument means depends on the menu item
    // triggered before, so menu() comes first.
    void run(const QString& argument) {
        box("CmbSrch")->setEditText(argument);
        enter("CmbSrch");
    }

    QString path;
};

// After the sort banana stands in grid row 2, but it is the second record of the table. A write by
// position would hit cherry, the third record, so the test fails if the row is not traced back to
// its record.
TEST_F(EditWindow, ChangeAfterAGridSortReachesTheShownRecord) {
    cell(0, 2);  // Price
    // The sort takes the column of the current cell, here Price: 300, 120, 80.
    menu("DtBsGrdSrt4");  // descending: cherry, apple, banana
    EXPECT_EQ(status(), "行の位置はデータベースと一致していない");
    EXPECT_EQ(d->gridModel()->data(d->gridModel()->index(0, 1)).toString(), "cherry");
    cell(2, 2);  // shows banana
    menu("DtBsRcrdChng");
    // The change command puts the present value of the cell into the search box, which shows that
    // it picked banana before anything is written.
    EXPECT_EQ(box("CmbSrch")->currentText(), "80");
    run(QStringLiteral("85"));
    // Price is a DOUBLE column, so SQLite turns 120 into the text 120.0 when it is joined to a
    // string.
    EXPECT_EQ(readBack(path, "SELECT Name || '=' || Price FROM Items ORDER BY ID"), "apple=120.0;banana=85.0;cherry=300.0");
}

TEST_F(EditWindow, RowCommandsByIdentity) {
    cell(0, 0);
    menu("DtBsNRcrdAdd");
    EXPECT_EQ(status(), "X , N");
    // First value and row count: 10 and 3 give the IDs 10, 11 and 12. They go into ID because its
    // column is current.
    run(QStringLiteral("10 , 3"));
    EXPECT_EQ(status(), "IDフィールドに 3行追加");
    EXPECT_EQ(readBack(path, "SELECT ID FROM Items"), "1;2;3;10;11;12");
    // After an ascending sort on Name the three nameless new rows come
    // first: grid rows 1 to 3 are deleted by identity, not by position.
    cell(0, 1);
    menu("DtBsGrdSrt3");
    grid()->selectionModel()->select(QItemSelection(d->gridModel()->index(0, 0), d->gridModel()->index(2, 2)),
                                     QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell and leaves the three selected rows alone. Choosing the cell
    // through cell() would replace the selection.
    grid()->selectionModel()->setCurrentIndex(d->gridModel()->index(0, 0), QItemSelectionModel::NoUpdate);
    menu("DtBsRcrdDlt");
    EXPECT_EQ(status(), " 1行目から 3行目　　Enterキー");
    // This command needs no argument, so Enter on an empty box is the confirmation that carries
    // out the deletion.
    run(QString());
    EXPECT_EQ(status(), " 1行目から 3行目を削除");
    // The first three stored records are apple, banana and cherry. Deletion by grid position would
    // have removed exactly these, so their survival proves the point.
    EXPECT_EQ(readBack(path, "SELECT Name FROM Items ORDER BY ID"), "apple;banana;cherry");
}

// One command with its expected outcome. The column is made current before the menu item is
// triggered, the message is compared to the last space, and the query runs on the stored file
// afterwards with its values joined by semicolons.
struct StructureCase {
    const char* name;
    const char* item;
    int column0;
    const char* argument;
    const char* message;
    const char* query;
    const char* rows;
};

// The cases share one database and build on each other, so their order is fixed. Stock from the
// first case makes the count 4 in the second and is column 3 when it is dropped, and the Log table
// must exist before the last case can refuse to drop it.
TEST_F(EditWindow, StructuralCommandsFromTheSearchBox) {
    const StructureCase table[] = {
        {"add a column", "DtBsFldAdd", 0, "Stock , LONG", " フィールド Stock を追加",
         "SELECT name FROM pragma_table_info('Items')", "ID;Name;Price;Stock"},
        {"a bad type", "DtBsFldAdd", 0, "X , LONG)", "データ型が正しくない  LONG)",
         "SELECT count(*) FROM pragma_table_info('Items')", "4"},
        {"primary key on the current column", "DtBsPKySet", 0, "pkItems", " ID に主キーを設定",
         "SELECT pk FROM pragma_table_info('Items') WHERE name = 'ID'", "1"},
        {"a second primary key", "DtBsPKySet", 1, "pk2", "既に キーが設定されている",
         "SELECT count(*) FROM Items", "3"},
        {"drop the column", "DtBsFldDlt", 3, "Stock", " Stock を削除",
         "SELECT name FROM pragma_table_info('Items')", "ID;Name;Price"},
        {"a table", "DtBsTblAdd", 0, "Log (At DATETIME, Note TEXT(40))", " テーブル Log (At DATETIME, Note TEXT(40)) を追加",
         "SELECT type FROM pragma_table_info('Log')", "DATETIME;TEXT(40)"},
        {"drop needs the selected name", "DtBsTblDlt", 0, "Log", "選択されているテーブルの名前と違う",
         "SELECT count(*) FROM sqlite_master WHERE name = 'Log'", "1"},
    };
    for (const StructureCase& c : table) {
        SCOPED_TRACE(c.name);
        // Selecting Items and all columns again loads the structure the previous case left behind.
        // It also makes Items the selected table in the last case, which is why the name Log is
        // refused there.
        box("CmbTblVw")->setEditText(QStringLiteral("Items"));
        enter("CmbTblVw");
        box("CmbFldVw")->setEditText(QStringLiteral("*"));
        enter("CmbFldVw");
        cell(0, c.column0);
        menu(c.item);
        run(QString::fromUtf8(c.argument));
        EXPECT_EQ(status(), QString::fromUtf8(c.message));
        EXPECT_EQ(readBack(path, QString::fromUtf8(c.query)), QString::fromUtf8(c.rows));
    }
}

TEST_F(EditWindow, GridCopiesPerSettingAndPasteWithConfirmation) {
    grid()->setFocus();
    // Rows 0 and 1, columns Name and Price. ID stays outside, so it must not turn up in the copied
    // text.
    grid()->selectionModel()->select(QItemSelection(d->gridModel()->index(0, 1), d->gridModel()->index(1, 2)),
                                     QItemSelectionModel::ClearAndSelect);
    struct Row {
        // Setting 0 gives tabs with a bare carriage return, 1 gives tabs with CR LF, and 2 gives
        // commas with CR LF. The last row has no line end in any of them.
        int setting;
        const char* text;
    } rows[] = {{0, "apple\t120\rbanana\t80"}, {1, "apple\t120\r\nbanana\t80"}, {2, "apple,120\r\nbanana,80"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.setting);
        d->settings().CpyLnFdSw = r.setting;
        menu("CpyDBGrdClp");
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(r.text));
        EXPECT_EQ(status(), "表のデータをクリップボードにコピー");
        menu("CpyDBGrdM1");
        EXPECT_EQ(in().TxtM[1].text, QString::fromUtf8(r.text));
        EXPECT_EQ(status(), "表のデータを TxtM1 にコピー  ( M1DB.TXT )");
    }
    // Into the grid: Cancel changes nothing, OK writes the file too.
    QStringList asked;
    // Captured by reference, so changing it later turns the same callback from Cancel into OK.
    bool answer = false;
    d->confirmCopy = [&](const QString& q) {
        asked << q;
        return answer;
    };
    // Two rows of two values for the cells still selected. The line end after lime starts no third
    // row: cherry keeps its name and price.
    QApplication::clipboard()->setText(QStringLiteral("kiwi\t95\r\nlime\t70\r\n"));
    menu("CpyGrdDBClp");
    EXPECT_EQ(asked, QStringList{"ファイルにも記録"});
    EXPECT_EQ(readBack(path, "SELECT Name || Price FROM Items ORDER BY ID"), "apple120.0;banana80.0;cherry300.0");
    answer = true;
    menu("CpyGrdDBClp");
    EXPECT_EQ(status(), "表にコピー  ( ファイルにも記録 )");
    EXPECT_EQ(readBack(path, "SELECT Name || Price FROM Items ORDER BY ID"), "kiwi95.0;lime70.0;cherry300.0");
    // The grid is checked as well as the file, since the paste has to change both.
    EXPECT_EQ(d->gridModel()->data(d->gridModel()->index(1, 1)).toString(), "lime");
}

TEST_F(EditWindow, ColumnWidthsThroughTheInputBox) {
    cell(0, 1);
    menu("GrdColWdthEach");
    auto* input = d->findChild<QLineEdit*>(QStringLiteral("TInputDtBs"));
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(status(), "列幅＋Enterキー");
    input->setText(QStringLiteral("3"));
    QTest::keyClick(input, Qt::Key_Return);
    // 1500 twips at 15 twips to the pixel, the ratio at 96 dots per inch, make 100 pixels.
    EXPECT_EQ(grid()->columnWidth(1), 100);  // 500 × 3 twips
    // The slash separates widths for columns counted from 0: 0.3 × 500 = 150 twips or 10 pixels,
    // and 2 × 500 = 1000 twips or 66.7, rounded to 67 pixels.
    input->setText(QStringLiteral("0.3/2"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(grid()->columnWidth(0), 10);
    EXPECT_EQ(grid()->columnWidth(1), 67);
    // Cancel has to hide the box and also reset the input mode to 0, so that a later Enter is not
    // taken for this command.
    d->cancelClick();
    EXPECT_FALSE(input->isVisible());
    EXPECT_EQ(d->TInputDBSw(), 0);
}

TEST_F(EditWindow, DerivedColumnWrittenByIdentity) {
    cell(0, 0);
    menu("EqRcrdSum");
    EXPECT_EQ(d->TInputDBSw(), 15);
    auto* input = d->findChild<QLineEdit*>(QStringLiteral("TInputDtBs"));
    // How often each Price occurs, into ID.
    input->setText(QStringLiteral("1, E, 3, 1"));
    QTest::keyClick(input, Qt::Key_Return);
    // The three prices differ, so each count is 1. Ordering by rowid is needed because ID has just
    // been overwritten and no longer tells the records apart.
    EXPECT_EQ(readBack(path, "SELECT ID FROM Items ORDER BY rowid"), "1;1;1");
    menu("EachRcrdPs");
    input->setText(QStringLiteral("1, -1, 2, 3, 2"));
    QTest::keyClick(input, Qt::Key_Return);
    // Name and Price are joined with a full-width space after each, using the displayed 120 and
    // not 120.0. With these arguments the third record stays as it was.
    EXPECT_EQ(readBack(path, "SELECT Name FROM Items ORDER BY rowid"), "apple　120　;banana　80　;cherry");
}

TEST_F(EditWindow, FileCellPlaysThroughThePlayerWithThePathAsOneArgument) {
    std::vector<LaunchRequest> started;
    // Records the request and reports success, so no real program is started.
    in().control.launch = [&](const LaunchRequest& r, QString*) {
        started.push_back(r);
        return true;
    };
    in().settings.live.keys.insert(QStringLiteral("MdPyP"), QStringLiteral("player --quiet"));
    cell(0, 1);
    menu("DtBsRcrdChng");
    // The value starts with a dash and contains a space and a semicolon. It must still arrive as
    // one argument, with ./ in front so that the player cannot read it as an option.
    run(QStringLiteral("-x; rm y.wav"));
    cell(0, 1);
    // Item views receive mouse events on their viewport, so the click goes there and not to the
    // view itself.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      grid()->visualRect(d->gridModel()->index(0, 1)).center());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "player");
    EXPECT_EQ(started[0].arguments, (QStringList{"--quiet", "./-x; rm y.wav"}));
    EXPECT_EQ(window.label(4), "-x; rm y.wav  再生");
    cell(1, 1);  // "banana": no file kind to show
    d->DBDtFlShwOt();
    EXPECT_EQ(status(), "処理できないファイルタイプ");
    EXPECT_EQ(started.size(), 1u);
}

// The status text is compared only when the window stays open; for the other cases it is left
// empty.
struct ShownFileCase {
    const char* name;
    const char* file;  // written into the temporary folder; empty: not written
    bool hidesWindow;
    const char* status;
};

TEST_F(EditWindow, FileCellsOfTextIniAndPictureShownInTheWindows) {
    std::vector<LaunchRequest> started;
    in().control.launch = [&](const LaunchRequest& r, QString*) {
        started.push_back(r);
        return true;
    };
    tmp.write("calc.txt", "X=1+2\r\n");
    tmp.write("kro.ini", "[a]\r\n");
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(tmp.path("dot.bmp"), "BMP"));
    const ShownFileCase table[] = {
        {"a text file", "calc.txt", true, ""},
        {"a settings file", "kro.ini", true, ""},
        {"a picture", "dot.bmp", true, ""},
        {"a missing text file", "gone.txt", false, "ファイルが見つからない"},
    };
    for (const ShownFileCase& c : table) {
        SCOPED_TRACE(c.name);
        // An emptied text and a visible window keep the result of one case from passing as the
        // result of the next.
        window.TFX()->clear();
        d->show();
        const QString file = tmp.path(c.file);
        cell(0, 1);
        menu("DtBsRcrdChng");
        // The full path goes into Name although the column is declared VARCHAR(20), as SQLite does
        // not enforce declared lengths.
        run(file);
        cell(0, 1);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          grid()->visualRect(d->gridModel()->index(0, 1)).center());
        EXPECT_EQ(d->isVisible(), !c.hidesWindow);
        if (!c.hidesWindow) EXPECT_EQ(status(), QString::fromUtf8(c.status));
        if (QString::fromUtf8(c.file) == QLatin1String("calc.txt")) EXPECT_EQ(window.TFX()->toPlainText(), "X=1+2\n");
    }
    // A layout digit and "#" after the name lay the calculation window out first.
    d->show();
    cell(0, 1);
    menu("DtBsRcrdChng");
    // The suffix belongs to the cell value, not to the file name: the file is still calc.txt, and
    // 4 becomes the window layout checked below.
    run(tmp.path("calc.txt") + QStringLiteral("4#"));
    cell(0, 1);
    d->DBDtFlShwOt();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(window.WndSt(), 4);
    // "*" after the name starts the loaded text on the engine.
    tmp.write("run.txt", "5+2");
    d->show();
    cell(0, 1);
    menu("DtBsRcrdChng");
    run(tmp.path("run.txt") + QStringLiteral("*"));
    cell(0, 1);
    d->DBDtFlShwOt();
    EXPECT_EQ(window.TFX()->toPlainText(), "5+2");
    // The calculation finishes later than the call that starts it, so the label is polled for up
    // to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.label(3).startsWith(QStringLiteral("PgEnd (DLL)")); }, 5000))
        << window.label(3).toStdString();
    EXPECT_TRUE(started.empty());  // nothing of these kinds starts a program
    EXPECT_EQ(pictureWindow(window)->addPictureFile(), tmp.path("dot.bmp"));
}

// Opens a header line and one data line without a final line end, so the tests can compare the
// rewritten file byte for byte.
class CsvWindow : public DatabaseWindowTest {
protected:
    void SetUp() override {
        DatabaseWindowTest::SetUp();
        if (HasFatalFailure()) return;
        tmp.write("list.csv", "a,b\r\n1,2");
        d->openDialog = [this](const QString&) { return tmp.path("list.csv"); };
        window.windowCommand("DtBsTr")->trigger();
        ASSERT_EQ(d->DtBsFlOpnSw(), 3);
    }
};

TEST_F(CsvWindow, ColumnsAddedAndRefusedThroughTheInputBox) {
    auto* input = d->findChild<QLineEdit*>(QStringLiteral("TInputDtBs"));
    auto* status = d->findChild<QLabel*>(QStringLiteral("LMssg2"));
    d->findChild<QAction*>(QStringLiteral("CSVFldAddL"))->trigger();
    EXPECT_EQ(d->TInputDBSw(), 2);
    input->setText(QStringLiteral("Total"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(status->text(), "最後に列を追加して " + tmp.path("list.csv") + " に上書完了");
    // The new name ends the header, and the data line gets an empty third field. Still no line end
    // is added after the last line.
    EXPECT_EQ(tmp.read("list.csv"), "a,b,Total\r\n1,2,");
    d->findChild<QAction*>(QStringLiteral("CSVFldDltF"))->trigger();
    input->setText(QStringLiteral("a"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(status->text(), "データのある列は削除できない  2行目");
    EXPECT_EQ(tmp.read("list.csv"), "a,b,Total\r\n1,2,");
    // Total has no data in it, so this deletion goes through and restores the starting content.
    d->findChild<QAction*>(QStringLiteral("CSVFldDltL"))->trigger();
    input->setText(QStringLiteral("Total"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(tmp.read("list.csv"), "a,b\r\n1,2");
}

}  // namespace
}  // namespace zevra::test
