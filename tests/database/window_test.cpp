// The database window on the offscreen platform, opened with its command on
// real files: a CSV file, an SQLite file with keys, an empty table, the text
// view's buttons at both ends, searches, typed SQL and the error path.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "calcwin/text_files.h"
#include "calcwin/window_support.h"
#include "database_window_fixture.h"
#include "common/cp932.h"
#include "databasewin/fdtbs.h"
#include "databasewin/record_model.h"
#include "support/temp_folder.h"
#include "sqlite_files.h"

namespace zevra::test {
namespace {

// Drives the database window through its actions, keys, clicks and boxes, with real files behind
// it, and checks labels, grid, texts and state. The fixture replaces the file dialog, so open
// stores a path in chosen and triggers the command. Enter in the table box then reads a table, and
// Enter in the field or search box lists records. DtBsFlOpnSw follows this path in the tests: 3
// once tables are listed, 4 with records in the grid, 1 after a disconnect, 0 when the open fails.
class DatabaseWindow : public DatabaseWindowTest {
protected:
    void SetUp() override {
        DatabaseWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the next line would run after the failure.
        if (HasFatalFailure()) return;
        d->openDialog = [this](const QString&) { return chosen; };
    }
    template <class T>
    T* control(const char* name) {
        return d->findChild<T*>(QLatin1String(name));
    }
    QString label(const char* name) { return control<QLabel>(name)->text(); }
    void open(const QString& path) {
        chosen = path;
        window.windowCommand("DtBsTr")->trigger();
    }
    void chooseField(const QString& field) {
        control<QComboBox>("CmbFldVw")->setEditText(field);
        enter("CmbFldVw");
    }
    void search(const QString& text) {
        control<QComboBox>("CmbSrch")->setEditText(text);
        enter("CmbSrch");
    }
    QString dataText() { return window.BxTxD()->toPlainText(); }

    QString chosen;
};

TEST_F(DatabaseWindow, EveryControlCarriesItsName) {
    for (const char* name : {"CmbTblVw", "CmbFldVw", "CmbSrch", "LDBTbl", "LDBFld", "LDBSrch", "LMssg1", "LMssg2",
                             "LMssg3", "BFrst", "BPrvs", "BNxt", "BLst", "BEnd", "BCncl", "DBGrd", "TInputDtBs"}) {
        QWidget* w = d->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->accessibleDescription(), QLatin1String(name)) << name;
    }
    EXPECT_EQ(d->accessibleDescription(), "FDtBs");
    EXPECT_EQ(d->windowTitle(), " データベース");
    EXPECT_FALSE(control<QComboBox>("CmbSrch")->accessibleName().isEmpty());
}

TEST_F(DatabaseWindow, AFocusChangeGivesTheNormalPointerBack) {
    window.setPointer(Host::Pointer::Busy);
    QTableView* grid = control<QTableView>("DBGrd");
    grid->setCursor(Qt::WaitCursor);
    ASSERT_EQ(window.cursor().shape(), Qt::WaitCursor);
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(d, &activation);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(d->cursor().shape(), Qt::ArrowCursor);
    // The grid must have no cursor of its own left, or it would go on showing the wait pointer
    // whatever its parent shows.
    EXPECT_FALSE(grid->testAttribute(Qt::WA_SetCursor));
}

TEST_F(DatabaseWindow, CsvFileIsItsOwnTable) {
    // Whole numbers fill No and Price and text fills 名前, which gives the two LONG fields and the
    // 255 character field listed below.
    tmp.write("shop.csv", toCp932(QStringLiteral("No,名前,Price\r\n1,りんご,120\r\n2,みかん,80\r\n")));
    open(tmp.path("shop.csv"));
    ASSERT_TRUE(d->enabled());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->DtBsFlOpnSw(), 3);
    auto* tables = control<QComboBox>("CmbTblVw");
    ASSERT_EQ(tables->count(), 1);
    EXPECT_EQ(tables->itemText(0), "shop.csv");
    EXPECT_EQ(label("LMssg1"), "1Tbl  ");
    EXPECT_TRUE(printed.contains("shop.csv  (TABLE)")) << printed.join('|').toStdString();
    EXPECT_EQ(label("LMssg3"), tmp.path("shop.csv"));
    enter("CmbTblVw");
    EXPECT_EQ(label("LMssg1"), "1Tbl  3Fld  2Rcr   ");
    EXPECT_EQ(in().TxtM[0].name, "M0Fld.TXT");
    EXPECT_EQ(d->FldVwShw(), "\r\nNo(4)   LONG型 (Int型) 4バイトの符号付き整数"
                             "\r\n名前(255)   VarChar(n)型 (Text(n)型)  Null終了の Unicode可変文字列"
                             "\r\nPrice(4)   LONG型 (Int型) 4バイトの符号付き整数");
    auto* fields = control<QComboBox>("CmbFldVw");
    ASSERT_EQ(fields->count(), 4);
    EXPECT_EQ(fields->itemText(3), "*");
    chooseField(QStringLiteral("*"));
    EXPECT_EQ(d->DtBsFlOpnSw(), 4);
    ASSERT_NE(d->gridModel(), nullptr);
    EXPECT_EQ(d->gridModel()->rowCount(), 2);
    EXPECT_EQ(d->gridModel()->data(d->gridModel()->index(1, 1)).toString(), "みかん");
    EXPECT_TRUE(label("LMssg1").startsWith("1Tbl  3Fld  2Rcr   2R(F1)  ")) << label("LMssg1").toStdString();
    EXPECT_EQ(d->SrcSet(), "SELECT * FROM [shop.csv]");
    // A search in the grid.
    search(QStringLiteral("み*"));
    // みかん is the one name beginning with み, so one of the two records stays.
    EXPECT_EQ(d->gridModel()->rowCount(), 1);
    // With no field named in the search, the pattern is tried on each field, numbers too, and the
    // tests are joined by OR.
    EXPECT_EQ(d->SrcSet(), "SELECT * FROM [shop.csv] WHERE (([No] LIKE 'み*')) OR (([名前] LIKE 'み*')) OR "
                           "(([Price] LIKE 'み*'))");
    EXPECT_EQ(d->history().items, QStringList{"み*"});
    // A change through typed SQL: the copy cannot be changed.
    control<QComboBox>("CmbSrch")->setEditText(QString());
    window.findChild<FDtBs*>()->findChild<QAction*>("DtBsSrchSQL")->trigger();
    EXPECT_EQ(control<QComboBox>("CmbSrch")->currentText(), "SELECT * FROM shop.csv WHERE");
    search(QStringLiteral("DELETE FROM [shop.csv]"));
    EXPECT_EQ(label("LMssg2"), "データの変更ができないファイル");
}

// Starts each test with an open file of two tables: Items with a named key and three rows, and
// Unused with no rows. makeSqlite gives up its own connection before the window opens the file,
// and the final check keeps the test body from running when the table list was not reached.
class SqliteWindow : public DatabaseWindow {
protected:
    void SetUp() override {
        DatabaseWindow::SetUp();
        makeSqlite(tmp.path("shop.mdb"),
                   {"CREATE TABLE Items (ID INTEGER CONSTRAINT pkItems PRIMARY KEY, Name VARCHAR(20), Price DOUBLE)",
                    "INSERT INTO Items VALUES (1, 'apple', 120)", "INSERT INTO Items VALUES (2, 'banana', 80)",
                    "INSERT INTO Items VALUES (3, 'cherry', 300)", "CREATE TABLE Unused (A INTEGER)"});
        open(tmp.path("shop.mdb"));
        ASSERT_EQ(d->DtBsFlOpnSw(), 3);
    }
};

TEST_F(SqliteWindow, ListsTablesAndKeys) {
    auto* tables = control<QComboBox>("CmbTblVw");
    ASSERT_EQ(tables->count(), 2);
    EXPECT_EQ(tables->itemText(0), "Items");
    EXPECT_EQ(d->CnnctnSet(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + tmp.path("shop.mdb"));
    EXPECT_EQ(in().TxtM[0].name, "M0Tbl.TXT");
    EXPECT_EQ(in().TxtM[0].text, "PRIMARY KEY   T=Items  F=ID  K=pkItems\r\nItems  (TABLE)\r\nUnused  (TABLE)");
    EXPECT_TRUE(printed.contains("PRIMARY KEY   T=Items  F=ID  K=pkItems"));
    EXPECT_EQ(label("LMssg2"), "MSJ  変更    Client    確認   ;   |   ~");
    // A click on the label switches between the file path and the key line; the second click must
    // bring the path back.
    QTest::mouseClick(control<QLabel>("LMssg3"), Qt::LeftButton);
    EXPECT_EQ(label("LMssg3"), "PRIMARY KEY   T=Items  F=ID  K=pkItems");
    QTest::mouseClick(control<QLabel>("LMssg3"), Qt::LeftButton);
    EXPECT_EQ(label("LMssg3"), tmp.path("shop.mdb"));
}

TEST_F(SqliteWindow, EmptyTableShowsNoRecords) {
    control<QComboBox>("CmbTblVw")->setEditText(QStringLiteral("Unused"));
    enter("CmbTblVw");
    chooseField(QStringLiteral("*"));
    EXPECT_EQ(label("LMssg2"), "レコードがない");
    EXPECT_EQ(d->gridModel()->rowCount(), 0);
    // Unused has one column, A, but with no records the grid gets no columns either.
    EXPECT_EQ(d->gridModel()->columnCount(), 0);
}

TEST_F(SqliteWindow, TextViewButtonsStopAtBothEnds) {
    // Set before the field is chosen, so the values go to the data text box instead of the grid.
    d->findChild<QAction*>("DtBsTxtVw")->trigger();
    enter("CmbTblVw");
    chooseField(QStringLiteral("Name"));
    EXPECT_EQ(d->DtBsOpnSw(), "SlctT");
    EXPECT_EQ(dataText(), "apple");
    EXPECT_EQ(in().run.dataName, "DB_Name1.TXT");
    EXPECT_EQ(window.label(2), "1 Name");
    auto click = [&](const char* b) { QTest::mouseClick(control<QPushButton>(b), Qt::LeftButton); };
    click("BPrvs");  // shows the data box first
    // This is the click that tries to go before record 1; the count must stay at 1.
    click("BPrvs");
    EXPECT_EQ(d->RcrdCnt(), 1);
    EXPECT_EQ(dataText(), "apple");
    click("BLst");
    EXPECT_EQ(d->RcrdCnt(), 3);
    EXPECT_EQ(dataText(), "cherry");
    click("BNxt");
    EXPECT_EQ(d->RcrdCnt(), 3);
    EXPECT_EQ(dataText(), "cherry");
    EXPECT_EQ(window.label(2), "3 Name");
    // After the totals comes the current value: field 2, record 3, and 6B for the six letters of
    // cherry.
    EXPECT_EQ(label("LMssg1"), "2Tbl  3Fld  3Rcr   3R(F2)    F2  R3  6B");
    click("BFrst");
    EXPECT_EQ(dataText(), "apple");
    // A search to the text view: one line per record.
    search(QStringLiteral("*an*|*er*"));
    // Either pattern is enough: banana holds an, cherry holds er, and apple holds neither. Each
    // value ends with a line feed, the last one too.
    EXPECT_EQ(dataText(), "banana\ncherry\n");
    EXPECT_EQ(in().run.dataName, "DtBsSrch.TXT");
}

TEST_F(SqliteWindow, FieldSearchAndTypedSql) {
    enter("CmbTblVw");
    d->findChild<QAction*>("DtBsSrchFld")->trigger();
    EXPECT_EQ(control<QComboBox>("CmbSrch")->currentText(), "[]");
    // The number picks the field by position: 3 is Price, and prices 120 and 300 pass the test
    // while 80 does not.
    search(QStringLiteral("3[>100]"));
    EXPECT_EQ(d->SrcSet(), "SELECT * FROM [Items] WHERE ( (( [Price] > 100 )) )");
    EXPECT_EQ(d->gridModel()->rowCount(), 2);
    search(QStringLiteral("9[>100]"));
    EXPECT_EQ(label("LMssg2"), "フィールドNo. が不正");
    EXPECT_EQ(d->DtBsFlOpnSw(), 1);  // the error path disconnects
    // Enter in the table box connects again; the search after it needs the connection.
    enter("CmbTblVw");
    d->findChild<QAction*>("DtBsSrchSQL")->trigger();
    // SQLite itself has no TOP, so the window must turn it into something SQLite runs. Sorted by
    // price downwards, the one row left is cherry at 300.
    search(QStringLiteral("SELECT TOP 1 [Name] FROM [Items] ORDER BY [Price] DESC"));
    ASSERT_NE(d->records(), nullptr);
    EXPECT_EQ(d->records()->RecordCount(), 1);
    EXPECT_EQ(d->gridModel()->data(d->gridModel()->index(0, 0)).toString(), "cherry");
    search(QStringLiteral("SELECT * FROM [NoSuchTable]"));
    EXPECT_TRUE(label("LMssg2").contains("no such table")) << label("LMssg2").toStdString();
    EXPECT_EQ(in().TxtM[0].name, "M0Er.TXT");
}

TEST_F(SqliteWindow, ReadOnlyWhenDataChangeIsOff) {
    d->findChild<QAction*>("DtBsChng0")->trigger();
    EXPECT_EQ(d->DtBsFlOpnSw(), 1);  // the setting disconnects
    // The table is read again on a new connection, now with changes off, and the DELETE is then
    // refused with a readonly message.
    enter("CmbTblVw");
    d->findChild<QAction*>("DtBsSrchSQL")->trigger();
    search(QStringLiteral("DELETE FROM [Items]"));
    EXPECT_TRUE(label("LMssg2").contains("readonly")) << label("LMssg2").toStdString();
    d->findChild<QAction*>("DtBsChng1")->trigger();
    enter("CmbTblVw");
    chooseField(QStringLiteral("*"));
    EXPECT_EQ(d->gridModel()->rowCount(), 3);
}

TEST_F(SqliteWindow, SecondOpenOnlyPointsToTheWindow) {
    window.windowCommand("DtBsTr")->trigger();
    EXPECT_EQ(window.label(2), "F2  or  Ctrl + F2");
    // F2 in the window hides it; Ctrl+F2 in the calculation window brings it back.
    d->findChild<QAction*>("DtBsF2")->trigger();
    EXPECT_FALSE(d->isVisible());
    QTest::keyClick(window.TFX(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(d->isVisible());
    // Once F2Trgt names this window, F2 alone from the calculation window brings it back, without
    // Ctrl.
    EXPECT_EQ(window.F2Trgt(), "FDtBs");
    d->findChild<QAction*>("DtBsF2")->trigger();
    QTest::keyClick(window.TFX(), Qt::Key_F2);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(DatabaseWindow, ErrorPath) {
    tmp.write("data", "x");
    open(tmp.path("data"));
    EXPECT_EQ(label("LMssg2"), "処理できないファイル");
    EXPECT_EQ(d->DtBsFlOpnSw(), 0);
    EXPECT_EQ(control<QComboBox>("CmbTblVw")->count(), 0);
    // The record buttons without records.
    d->findChild<QAction*>("DtBsTxtVw")->trigger();
    // With nothing open, the message from the button depends on the field box: a name, an empty
    // box and * each give a different one. Enter on * gives the message that the button gives for
    // an empty box.
    control<QComboBox>("CmbFldVw")->setEditText(QStringLiteral("Name"));
    QTest::mouseClick(control<QPushButton>("BFrst"), Qt::LeftButton);
    EXPECT_EQ(label("LMssg2"), "Name がオープンされていない ( Enterキー )");
    control<QComboBox>("CmbFldVw")->setEditText(QString());
    QTest::mouseClick(control<QPushButton>("BFrst"), Qt::LeftButton);
    EXPECT_EQ(label("LMssg2"), "データベースがオープンされていない");
    control<QComboBox>("CmbFldVw")->setEditText(QStringLiteral("*"));
    QTest::mouseClick(control<QPushButton>("BFrst"), Qt::LeftButton);
    EXPECT_EQ(label("LMssg2"), "フィールドが選択されていない");
    enter("CmbFldVw");
    EXPECT_EQ(label("LMssg2"), "データベースがオープンされていない");
}

TEST_F(DatabaseWindow, DbfAsksDbaseOrFoxPro) {
    tmp.write("old.dbf", "x");
    int asked = 0;
    d->askDbase = [&] {
        ++asked;
        // The answer false leads to type 106 and the FoxPro driver in the connection text. The
        // file is still refused after that, with its path in the message.
        return false;
    };
    open(tmp.path("old.dbf"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(d->DBFlTyp(), 106);
    EXPECT_EQ(d->CnnctnSet(), "Provider=MSDASQL;DRIVER={Microsoft FoxPro VFP Driver (*.dbf)};DATABASE=" + tmp.path("old.dbf"));
    EXPECT_EQ(label("LMssg2"), "読み込めないファイル  " + tmp.path("old.dbf"));
}

TEST_F(DatabaseWindow, EscStopsALongListing) {
    // One transaction holds all inserts; otherwise SQLite would commit 20000 times. The values run
    // from 0 to 19999, so the rowids run from 1 to 20000.
    QStringList statements{"CREATE TABLE Big (n INTEGER)", "BEGIN"};
    for (int i = 0; i < 20000; ++i) statements << QStringLiteral("INSERT INTO Big VALUES (%1)").arg(i);
    statements << "COMMIT";
    makeSqlite(tmp.path("big.mdb"), statements);
    open(tmp.path("big.mdb"));
    enter("CmbTblVw");
    EXPECT_EQ(d->RcrdSum(), 0);
    // A zero timer runs at the next pass of events. It can fire during the listing only if the
    // listing handles events while it reads, and a count between 0 and 20000 shows that it did.
    QTimer::singleShot(0, d, [this] { d->findChild<QAction*>("DtBsEsc")->trigger(); });
    chooseField(QStringLiteral("*"));
    EXPECT_GT(d->RcrdSum(), 0);
    EXPECT_LT(d->RcrdSum(), 20000);
    // Without Esc the whole table is read: the count is exact, and the rows
    // keep their identity.
    chooseField(QStringLiteral("*"));
    EXPECT_EQ(d->RcrdSum(), 20000);
    EXPECT_EQ(d->gridModel()->rowCount(), 20000);
    EXPECT_EQ(d->gridModel()->rowId(0), 1);
    EXPECT_EQ(d->gridModel()->rowId(19999), 20000);
    // A search result longer than the data text box holds also goes whole
    // to TxtM0.
    d->findChild<QAction*>("DtBsTxtVw")->trigger();
    search(QStringLiteral("1*"));
    EXPECT_EQ(in().run.dataName, "DtBsSrch.TXT");
    EXPECT_EQ(in().TxtM[0].name, "M0DBSrch.TXT");
    EXPECT_TRUE(in().TxtM[0].text.startsWith("1\r\n10\r\n11\r\n"));
    // Numbers below 20000 that begin with 1: 1 + 10 + 100 + 1000 + 10000 = 11111, with one CRLF
    // for each.
    EXPECT_EQ(in().TxtM[0].text.count("\r\n"), 11111);
}

TEST_F(DatabaseWindow, CtrlDOpensTheWindowAndTheGuardHoldsWhileBusy) {
    makeSqlite(tmp.path("a.mdb"), {"CREATE TABLE T (x INTEGER)"});
    chosen = tmp.path("a.mdb");
    // While TrBsy is set the command must not open the file; once it is cleared, Ctrl+D opens the
    // same chosen path.
    in().run.TrBsy = true;  // another command is running
    window.windowCommand("DtBsTr")->trigger();
    EXPECT_FALSE(d->enabled());
    in().run.TrBsy = false;
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(d->enabled());
    EXPECT_EQ(control<QComboBox>("CmbTblVw")->currentText(), "T");
    EXPECT_FALSE(in().run.TrBsy);
}

TEST_F(DatabaseWindow, SettingsCommandChangesDBSetWhileOpen) {
    makeSqlite(tmp.path("a.mdb"), {"CREATE TABLE T (x INTEGER)"});
    open(tmp.path("a.mdb"));
    // Values go by place: the first 0 turns data changes off, S gives UseCrsr 2 and Server in the
    // label, and & becomes the AND sign.
    typeProgram(QStringLiteral("#DBSet[0,0,S,L,0,100,&,|,~]"));
    window.findChild<QAction*>(QStringLiteral("KroStVB"))->trigger();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(d->settings().DtBsChng, 0);
    EXPECT_EQ(d->settings().UseCrsr, 2);
    EXPECT_EQ(d->settings().SrchDvAnd, '&');
    EXPECT_EQ(label("LMssg2"), "MSJ      Server  改行     &   |   ~");
    EXPECT_EQ(d->DtBsFlOpnSw(), 1);  // a new data-change setting disconnects
    // The menu must follow a setting made by a program, not only one made by the menu itself.
    EXPECT_TRUE(d->findChild<QAction*>("DtBsChng0")->isChecked());
}

TEST_F(DatabaseWindow, SymbolMenusAndHistory) {
    d->findChild<QAction*>("SrchDvAnd2")->trigger();
    EXPECT_EQ(d->settings().SrchDvAnd, QChar(0xFF06));
    EXPECT_EQ(label("LMssg3"), "AND記号  ＆");
    d->findChild<QAction*>("SrchDvAnd0")->trigger();
    EXPECT_EQ(d->settings().SrchDvAnd, ';');
    EXPECT_EQ(label("LMssg3"), "AND記号  初期設定");
    // The line end after two does not start a third item. The list is copied newest first, so two
    // comes before one.
    QApplication::clipboard()->setText(QStringLiteral("one\r\ntwo\r\n"));
    d->findChild<QAction*>("SrchLstRc")->trigger();
    EXPECT_EQ(label("LMssg2"), "2項目を記録    ( 項目数≦150 )");
    EXPECT_EQ(control<QComboBox>("CmbSrch")->count(), 2);
    d->findChild<QAction*>("SrchLstCpy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "two\r\none\r\n");
    d->findChild<QAction*>("SrchLstDlt")->trigger();
    EXPECT_EQ(label("LMssg2"), "検索リストを削除");
    EXPECT_EQ(control<QComboBox>("CmbSrch")->count(), 0);
}

// Opens a file named on the command line, without the fixture. tmp is declared before window, so
// it is destroyed after it and the folder outlives the window.
TEST(DatabaseCommandLine, DataFileOpensWithTheWindow) {
    TempFolder tmp;
    makeSqlite(tmp.path("cmd.mdb"), {"CREATE TABLE FromCommandLine (x INTEGER)"});
    FMain window;
    installSideWindows(window);
    openCommandLineFile(window, {tmp.path("cmd.mdb")});
    FDtBs* d = databaseWindow(window);
    d->openDialog = [](const QString&) {
        ADD_FAILURE() << "the dialog was shown";
        return QString();
    };
    window.show();
    // The open may finish only in the event loop, so the test spins until the window is enabled.
    ASSERT_TRUE(spinUntil([d] { return d->enabled(); }));
    EXPECT_EQ(d->findChild<QComboBox*>("CmbTblVw")->currentText(), "FromCommandLine");
    d->unloadWindow();
}

TEST_F(DatabaseWindow, BadDBSetKeepsTheWindowClosed) {
    // X is the third value and not a valid one, and the message ends with 3 for its place.
    // none.csv is never created, yet the message is about the setting, not the missing file.
    in().settings.live.keys.insert(QStringLiteral("DBSet"), QStringLiteral("1,0,X,0,1,500,;,|,~"));
    open(tmp.path("none.csv"));
    EXPECT_FALSE(d->enabled());
    EXPECT_EQ(label("LMssg2"), "DBSet の設定が正しくない 3");
}

}  // namespace
}  // namespace zevra::test
