// The round trip over a column of file cells, and the grid's own keys and
// mouse actions, on a real SQLite file in the shown database window. The
// media player is a fake that notes each command with the main message
// line of that moment; a player started outside is a real shell script.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "calcwin/window_support.h"
#include "database_window_fixture.h"
#include "databasewin/fdtbs.h"
#include "databasewin/record_model.h"
#include "picture/media_player.h"
#include "picturewin/picture_window.h"
#include "support/temp_folder.h"
#include "sqlite_files.h"

namespace zevra::test {
namespace {

// Builds the command text the traces are compared with, letter by letter: Play with c.wav and wait
// gives "Play c.wav Wait", without wait "Play c.wav". The blank after the verb is part of the
// word, and a verb other than Play or Stop comes out as "Pause ".
QString noted(MediaVerb verb, const QString& file, bool wait) {
    const char* word = verb == MediaVerb::Play ? "Play " : verb == MediaVerb::Stop ? "Stop " : "Pause ";
    return QLatin1String(word) + file + (wait ? QStringLiteral(" Wait") : QString());
}

// Notes "command | Lbl2" for every command. A playback asked to be waited
// for ends shortly afterwards ("ended file"); any other plays until stopped.
class NotingPlayer : public MediaPlayer {
public:
    // Window and trace are kept by reference, so the test reads the same list the player writes
    // and can clear it between two runs.
    explicit NotingPlayer(FMain& window, QStringList& trace) : w_(window), trace_(trace) {}
    // The line is noted before the new state is reported, so it holds the label as it stood when
    // the command arrived, whatever the report sets off.
    bool send(MediaVerb verb, const QString& file, bool wait, QString*) override {
        trace_ << noted(verb, file, wait) + QStringLiteral(" | ") + w_.label(2);
        state_ = verb == MediaVerb::Play ? MediaState::Playing : MediaState::Stopped;
        // Numbers the command, so the timer below can tell whether it is still about the latest
        // one. If Play gets 1 and a Stop follows with 2, the timer of 1 finds 2 and leaves without
        // reporting an end.
        const int play = ++commandsSent_;
        reportState(state_);
        // Only a playback asked to be waited for ends by itself. The timer hangs on context_, so
        // it is dropped if the player is destroyed before it fires.
        if (verb == MediaVerb::Play && wait && endsWaitedPlays)
            QTimer::singleShot(2, &context_, [this, file, play] {
                if (play != commandsSent_) return;  // stopped or followed by another command
                trace_ << QStringLiteral("ended ") + file;
                state_ = MediaState::Ended;
                reportState(state_);
            });
        // The hook runs last, when trace and state are already up to date. It gets the command
        // without the label, so a test can compare it with plain "Play d.wav".
        if (onSend) onSend(noted(verb, file, wait));
        return true;
    }
    MediaState state() const override { return state_; }
    std::function<void(const QString&)> onSend;
    bool endsWaitedPlays = true;  // false: a playback plays until stopped

private:
    FMain& w_;
    QStringList& trace_;
    QObject context_;
    int commandsSent_ = 0;
    MediaState state_ = MediaState::Closed;
};

// Fixture for a walk down the File column. Rows and columns named row0 or column0 count from 0,
// while typed end rows and the labels count from 1: row0 2 is the cell c.wav, shown as 3行.
class RoundTrip : public DatabaseWindowTest {
protected:
    void SetUp() override {
        DatabaseWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be asked for
        // here before the window is used.
        if (HasFatalFailure()) return;
        path = tmp.path("media.mdb");
        // Five WAV names and one AVI in the last row: the AVI cell is the one the inside player
        // can not handle.
        QStringList make{"CREATE TABLE Media (ID INTEGER, File VARCHAR(40))",
                         "INSERT INTO Media VALUES (1, 'a.wav')", "INSERT INTO Media VALUES (2, 'b.wav')",
                         "INSERT INTO Media VALUES (3, 'c.wav')", "INSERT INTO Media VALUES (4, 'd.wav')",
                         "INSERT INTO Media VALUES (5, 'e.wav')", "INSERT INTO Media VALUES (6, 'f.avi')"};
        // Makes a table of 30 columns, c0 to c29, and 80 rows, enough for both scroll bars of the
        // grid to have a range. Only c0 and c1 are filled.
        QString wide = QStringLiteral("CREATE TABLE Wide (c0 INTEGER");
        for (int c = 1; c < 30; ++c) wide += QStringLiteral(", c%1 INTEGER").arg(c);
        make << wide + QStringLiteral(")");
        for (int r = 0; r < 80; ++r) make << QStringLiteral("INSERT INTO Wide (c0, c1) VALUES (%1, %1)").arg(r);
        // The cell holds the path of run.txt followed by "*", the start mark that makes the walk
        // run the program. The file itself is written by the test that uses it.
        make << "CREATE TABLE Progs (ID INTEGER, File VARCHAR(200))"
             << QStringLiteral("INSERT INTO Progs VALUES (1, '%1*')").arg(tmp.path("run.txt"));
        makeSqlite(path, make);
        if (HasFatalFailure()) return;
        // Answers the file dialog with the prepared path, so the menu command below opens it
        // without anyone choosing a file.
        d->openDialog = [this](const QString&) { return path; };
        window.windowCommand("DtBsTr")->trigger();
        ASSERT_EQ(d->DtBsFlOpnSw(), 3);
        openTable("Media");
        ASSERT_EQ(d->gridModel()->rowCount(), 6);
        // Ownership goes to the picture window. The raw pointer is kept only so that tests can set
        // the hook and the flag of the player in use.
        auto owned = std::make_unique<NotingPlayer>(window, trace);
        player = owned.get();
        pictureWindow(window)->setMediaPlayer(std::move(owned));
        // Mode T ends here: the start is noted and reported as successful, but no process runs.
        // Only the arguments are noted, so the trace reads "launch e.wav" without the player's
        // name.
        in().control.launch = [this](const LaunchRequest& r, QString*) {
            trace << QStringLiteral("launch ") + r.arguments.join(' ') + QStringLiteral(" | ") + window.label(2);
            return true;
        };
        in().settings.live.keys.insert(QStringLiteral("MdPyP"), QStringLiteral("player"));
        // The hold is read from the member at each request, not copied. A test can thus make one
        // hold very long in the middle of a walk and short again before it goes on.
        d->holdTime = [this](int) { return hold; };
    }
    // Each box takes its text only with Enter. The table comes first, then "*" asks for all of its
    // fields.
    void openTable(const char* table) {
        box("CmbTblVw")->setEditText(QLatin1String(table));
        enter("CmbTblVw");
        box("CmbFldVw")->setEditText(QStringLiteral("*"));
        enter("CmbFldVw");
    }
    QString status() { return d->findChild<QLabel*>(QStringLiteral("LMssg2"))->text(); }
    QTableView* grid() { return d->findChild<QTableView*>(QStringLiteral("DBGrd")); }
    QLineEdit* input() { return d->findChild<QLineEdit*>(QStringLiteral("TInputDtBs")); }
    // visualRect answers in viewport coordinates, which is why the clicks go to the viewport and
    // not to the grid itself.
    QPoint centre(int row0, int column0) { return grid()->visualRect(d->gridModel()->index(row0, column0)).center(); }
    void click(int row0, int column0) { QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre(row0, column0)); }
    // Ctrl with the right button opens the input box for the round trip. It works only after a
    // plain left click has chosen a cell; otherwise just a message appears.
    void prepare(int row0) {
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, Qt::ControlModifier, centre(row0, 1));
    }
    // Chooses the cell, prepares and runs the round trip with `text`.
    void start(int row0, const QString& text) {
        // The order matters: the click chooses the cell, prepare needs that choice to open the
        // box, and the text is set afterwards because prepare fills an empty box with its default.
        click(row0, 1);
        prepare(row0);
        input()->setText(text);
        QTest::keyClick(input(), Qt::Key_Return);
    }
    // Runs the event loop until the walk is over. The result has to be asserted, since a walk that
    // hangs shows only in a false answer.
    bool idle() {
        return spinUntil([this] { return d->tripState() == FDtBs::TripState::Idle; });
    }
    // The key goes through fromEventLoop instead of being pressed at once, because the hooks call
    // this while the player is still inside send().
    void calcKey(Qt::Key key, Qt::KeyboardModifiers mods) {
        fromEventLoop(&window, [this, key, mods] { QTest::keyClick(window.TFX(), key, mods); });
    }

    QString path;
    NotingPlayer* player = nullptr;
    QStringList trace;
    int hold = 1;
};

// One walk and what it leaves behind. The texts are UTF-8, and an empty trace means that nothing
// was played or launched.
struct TripCase {
    const char* name;
    int startRow0;
    const char* input;
    const char* trace;  // lines joined by "\n"
    const char* lbl1;
    const char* lbl2;
    const char* lbl4;
    int inputCode;      // TInputDBSw afterwards
    bool chosenAfter;   // a refused start is no end: the chosen cell stays
};

// In "5,2,1.5,e" the parts are end row, passes, hold and mode. From row0 2 this plays rows 3, 4, 5
// and again 3, 4, 5. Label 2 is written after a cell's playback has ended, so each trace line
// shows the cell before it: "Play d.wav" carries "3行 c.wav".
TEST_F(RoundTrip, WalksTheColumnAndShowsEachStep) {
    // A text without a comma is not read as an end row: "7" from row 3 gives end row [3] and one
    // pass. With end row 0 the walk runs on to row 6, and label 1 says 最後行 instead of 終了行.
    const TripCase table[] = {
        {"e: rows 3 to 5 twice, each held after its playback ends", 2, "5,2,1.5,e",
         "Play c.wav Wait | \nended c.wav\nPlay d.wav Wait | 1回　3行　c.wav\nended d.wav\n"
         "Play e.wav Wait | 1回　4行　d.wav\nended e.wav\nPlay c.wav Wait | 1回　5行　e.wav\nended c.wav\n"
         "Play d.wav Wait | 2回　3行　c.wav\nended d.wav\nPlay e.wav Wait | 2回　4行　d.wav\nended e.wav",
         "2回　終了行[5]  e.wav", "2回　5行　e.wav", "往復回数[2]", 12, false},
        {"no comma: row 3 only, stopped after its hold", 2, "7", "Play c.wav | \nStop c.wav | ",
         "1回　終了行[3]  c.wav", "1回　3行　c.wav", "往復回数[1]", 12, false},
        {"end row 0 walks to the grid's last row, shown outside", 4, "0,1,0,T",
         "launch e.wav | \nlaunch f.avi | 1回　5行　e.wav", "1回　最後行[6]  f.avi", "1回　6行　f.avi", "往復回数[1]", 12, false},
        {"an AVI file can not be played inside: the round trip ends", 5, "1,1,1,t", "", "",
         "処理できないファイルタイプ", "", 0, false},
        {"an unknown mode runs nothing", 2, "1,1,1,x", "", "", "t or e or T or E を選択", "", 12, true},
    };
    for (const TripCase& c : table) {
        SCOPED_TRACE(c.name);
        // Trace and labels are emptied for each case, as the refused ones expect empty texts and
        // would otherwise find those of the case before.
        trace.clear();
        for (int n = 1; n <= 4; ++n) window.setLabel(n, QString());
        // The grid is shown only in the maximised view, and the clicks need it.
        d->showMaximized();
        start(c.startRow0, QString::fromUtf8(c.input));
        ASSERT_TRUE(idle());
        EXPECT_EQ(trace.join('\n'), QString::fromUtf8(c.trace));
        EXPECT_EQ(window.label(1), QString::fromUtf8(c.lbl1));
        EXPECT_EQ(window.label(2), QString::fromUtf8(c.lbl2));
        EXPECT_EQ(window.label(4), QString::fromUtf8(c.lbl4));
        EXPECT_EQ(d->TInputDBSw(), c.inputCode);
        EXPECT_EQ(input()->isVisible(), c.inputCode == 12);
        // After a walk that ran, the choice is gone and the next one needs a new click. The
        // unknown mode leaves it, so the text can be corrected and sent again.
        EXPECT_EQ(d->cellChosen(), c.chosenAfter);
    }
    EXPECT_EQ(window.label(3), QString());  // the mode was refused before anything ran
    d->showMaximized();
    // A walk that starts writes the typed hold and pass count into label 3. The 2.5 appears only
    // as text here, since the real wait comes from the replaced holdTime.
    start(2, QStringLiteral("3,1,2.5,t"));
    ASSERT_TRUE(idle());
    EXPECT_EQ(window.label(3), "Tm = 2.5 秒　設定回数[1]");
    EXPECT_EQ(status(), "c.wav  -2");
}

TEST_F(RoundTrip, AProgramCellWithTheStartMarkRunsOnTheEngine) {
    QFile program(tmp.path("run.txt"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // A result of 5 comes from 2 + 3. If the digits were read together as 12, it would be 15.
    program.write("1 2 + 3 =\r\n");
    program.close();
    openTable("Progs");
    ASSERT_EQ(d->gridModel()->rowCount(), 1);
    d->showMaximized();
    start(0, QStringLiteral("1,1,0,T"));
    ASSERT_TRUE(idle());
    // The walk being idle does not yet show that the program has finished, so the result is waited
    // for as well. PgON at 0 is not enough alone, as it does not tell a finished program from one
    // that has not begun.
    ASSERT_TRUE(spinUntil([&] { return in().run.PgON == 0 && in().b.X() == 5; }));
    EXPECT_EQ(window.programText(), "1 2 + 3 =\r\n");
    EXPECT_FALSE(in().run.TrBsy);
}

TEST_F(RoundTrip, NeedsACellChosenByAPlainLeftClick) {
    // No cell has been clicked yet. The refusal leaves the code at 12 while the box stays hidden,
    // so code 12 alone does not mean that the box can be seen.
    prepare(1);
    EXPECT_EQ(status(), "セルが選択されていない");
    EXPECT_FALSE(input()->isVisible());
    EXPECT_EQ(d->TInputDBSw(), 12);
    // Ctrl + left button shows the file, Shift and Alt with it do nothing:
    // none of them chooses the cell.
    for (Qt::KeyboardModifier mods : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, mods, centre(1, 1));
        prepare(1);
        EXPECT_FALSE(input()->isVisible());
    }
    click(1, 1);
    EXPECT_NE(status(), "セルが選択されていない");
    prepare(1);
    ASSERT_TRUE(input()->isVisible());
    // The default follows the order named in the status line: end row 3, 3 passes, 3 seconds, mode
    // t.
    EXPECT_EQ(input()->text(), "3,3,3,t");
    EXPECT_EQ(status(), "[ 終了行,　回数,　Tm(秒), モード(t,e,T,E) ] ＋ Enterキー");
    // A text already typed for the round trip stays.
    input()->setText(QStringLiteral("2,1"));
    prepare(1);
    EXPECT_EQ(input()->text(), "2,1");
}

// One key pressed during the first playback, and the state it leaves. A pause and an abort both
// end as Stopped; they differ in the message and in whether the input box is shown again.
struct StopCase {
    const char* name;
    const char* input;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* lbl2;
    FDtBs::TripState after;
    bool windowEnabled, inputShown;
};

TEST_F(RoundTrip, CalculationWindowKeysStopIt) {
    // The case that closes the window has to stay last, because the Ctrl+F12 check after the loop
    // relies on the window being closed.
    const StopCase table[] = {
        {"Esc pauses", "5,2,1,t", Qt::Key_Escape, Qt::NoModifier, "往復処理の一時停止", FDtBs::TripState::Stopped,
         true, true},
        {"Esc while a playback is waited for", "5,2,1,e", Qt::Key_Escape, Qt::NoModifier, "往復処理の一時停止",
         FDtBs::TripState::Stopped, true, true},
        {"Shift+Ctrl+Alt aborts", "5,2,1,t", Qt::Key_Q, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
         "往復処理の中止", FDtBs::TripState::Stopped, true, false},
        {"Ctrl+Alt+Space ends and closes the window", "5,2,1,t", Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier,
         "往復処理の終了", FDtBs::TripState::Idle, false, false},
    };
    for (const StopCase& c : table) {
        SCOPED_TRACE(c.name);
        trace.clear();
        window.setLabel(2, QString());
        hold = 60000;  // the first hold lasts until the key arrives
        player->endsWaitedPlays = false;  // and so does the first playback
        // The hook also sees the Stop that the key causes, so the flag and the test for "Play"
        // make sure the key is pressed once only.
        bool pressed = false;
        player->onSend = [&](const QString& command) {
            if (pressed || !command.startsWith(QLatin1String("Play"))) return;
            pressed = true;
            calcKey(c.key, c.mods);
        };
        d->showMaximized();
        start(2, QString::fromUtf8(c.input));
        // Waits for the walk to leave Running instead of for Idle, as three of the four cases end
        // in Stopped.
        ASSERT_TRUE(spinUntil([&] { return d->tripState() != FDtBs::TripState::Running; }));
        EXPECT_EQ(d->tripState(), c.after);
        // All inputs of the table have seven characters, so index 6 is the mode letter: in
        // "5,2,1,t" it is the t. A longer number in a new case would shift it.
        const QString play = c.input[6] == 'e' ? QStringLiteral("Play c.wav Wait | ") : QStringLiteral("Play c.wav | ");
        // The Stop line already carries the new message, so label 2 must be set before the player
        // is told to stop.
        EXPECT_EQ(trace.join('\n'), play + "\nStop c.wav | " + QString::fromUtf8(c.lbl2));
        EXPECT_EQ(window.label(2), QString::fromUtf8(c.lbl2));
        EXPECT_EQ(window.label(4), "c.wav  停止");
        EXPECT_EQ(d->enabled(), c.windowEnabled);
        EXPECT_EQ(d->isVisible(), c.windowEnabled);
        EXPECT_EQ(input()->isVisible(), c.inputShown);
        // Stopping drops the chosen cell too, so a new walk starts with a click again.
        EXPECT_FALSE(d->cellChosen());
        EXPECT_FALSE(in().run.TrBsy);
        // The hook refers to variables of this round and has to go before they do.
        player->onSend = nullptr;
        // Stopped or ended: the calculation window's Esc is its own again.
        EXPECT_FALSE(window.windowCommand("DBFPyrPs")->isEnabled());
    }
    // With the window closed Ctrl+F12 resumes nothing.
    trace.clear();
    QTest::keyClick(window.TFX(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_TRUE(trace.isEmpty());
}

// Rows 3 to 5 are to be walked twice, and Esc comes while row 4 plays in the first pass. Going on
// must play d.wav again, still in pass 1, and then continue with e.wav.
TEST_F(RoundTrip, ResumesAtTheSameRowAndPass) {
    bool paused = false;
    player->onSend = [&](const QString& command) {
        if (paused || command != QLatin1String("Play d.wav")) return;
        paused = true;
        // Set when d.wav starts, so c.wav before it had the short hold, while this one lasts until
        // Esc arrives.
        hold = 60000;
        calcKey(Qt::Key_Escape, Qt::NoModifier);
    };
    start(2, QStringLiteral("5,2,0,t"));
    ASSERT_TRUE(spinUntil([&] { return d->tripState() == FDtBs::TripState::Stopped; }));
    EXPECT_EQ(window.label(2), "往復処理の一時停止");
    // While it is paused the calculation window's Esc does not reach it.
    EXPECT_FALSE(window.windowCommand("DBFPyrPs")->isEnabled());
    // Without the short hold the resumed d.wav would again wait for a key that does not come.
    hold = 1;
    // A pending error keeps it stopped.
    in().report(QStringLiteral("x"), ErrKind::ErMsgNPg, QStringLiteral("test"));
    // The same key is pressed twice: with the error pending it changes nothing, and once the error
    // is forgotten it resumes the walk.
    QTest::keyClick(window.TFX(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(d->tripState(), FDtBs::TripState::Stopped);
    in().forgetErrorCode();
    QTest::keyClick(window.TFX(), Qt::Key_F12, Qt::ControlModifier);
    ASSERT_TRUE(idle());
    EXPECT_EQ(trace.join('\n'),
              "Play c.wav | \nStop c.wav | \nPlay d.wav | 1回　3行　c.wav\nStop d.wav | 往復処理の一時停止\n"
              "Play d.wav | 往復処理の再開\nStop d.wav | 往復処理の再開\nPlay e.wav | 1回　4行　d.wav\n"
              "Stop e.wav | 1回　4行　d.wav\nPlay c.wav | 1回　5行　e.wav\nStop c.wav | 1回　5行　e.wav\n"
              "Play d.wav | 2回　3行　c.wav\nStop d.wav | 2回　3行　c.wav\nPlay e.wav | 2回　4行　d.wav\n"
              "Stop e.wav | 2回　4行　d.wav");
    EXPECT_EQ(window.label(4), "往復回数[2]");
    EXPECT_EQ(window.label(1), "2回　終了行[5]  e.wav");
}

// Pauses on the first cell, then presses Ctrl+Alt+Space. That key must still work in the paused
// state, where the abort key is already switched off.
TEST_F(RoundTrip, APausedWalkCanStillBeEnded) {
    bool paused = false;
    player->onSend = [&](const QString& command) {
        if (paused || command != QLatin1String("Play c.wav")) return;
        paused = true;
        hold = 60000;
        calcKey(Qt::Key_Escape, Qt::NoModifier);
    };
    d->showMaximized();
    start(2, QStringLiteral("5,2,0,t"));
    ASSERT_TRUE(spinUntil([&] { return d->tripState() == FDtBs::TripState::Stopped; }));
    player->onSend = nullptr;
    // Shift+Ctrl+Alt is the calculation window's own while the walk is paused.
    EXPECT_FALSE(window.windowCommand("DBFPyrStp")->isEnabled());
    calcKey(Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(spinUntil([&] { return d->tripState() == FDtBs::TripState::Idle; }));
    EXPECT_EQ(window.label(2), "往復処理の終了");
    EXPECT_FALSE(d->isVisible());
    // Over for good: Ctrl+F12 resumes nothing, every key is the calculation window's again.
    trace.clear();
    QTest::keyClick(window.TFX(), Qt::Key_F12, Qt::ControlModifier);
    EXPECT_TRUE(trace.isEmpty());
    for (const char* n : {"DBFPyrPs", "DBFPyrEnd", "DBFPyrStp", "DBFPyrRsm"})
        EXPECT_FALSE(window.windowCommand(n)->isEnabled()) << n;
}

TEST_F(RoundTrip, ExternalPlayerIsWaitedForUntilItExits) {
    // Each player notes its start, takes a moment and notes its end: the
    // next one may start only after the last one has exited.
    tmp.write("player.sh", "echo \"start $1\" >> \"$0.log\"\nsleep 0.2\necho \"end $1\" >> \"$0.log\"\n");
    // The path stands in quotes so that a blank in the temp folder's name does not split it. The
    // cell's file name arrives in the script as $1, and $0.log becomes player.sh.log beside the
    // script.
    in().settings.live.keys.insert(QStringLiteral("MdPyP"), QStringLiteral("sh '") + tmp.path("player.sh") + "'");
    start(2, QStringLiteral("4,1,0,E"));
    ASSERT_TRUE(idle());
    // If d.wav were started too early, "start d.wav" would come before "end c.wav", as the script
    // sleeps between its two lines.
    EXPECT_EQ(tmp.read("player.sh.log"), "start c.wav\nend c.wav\nstart d.wav\nend d.wav\n");
    EXPECT_EQ(window.label(1), "1回　終了行[4]  d.wav");
    EXPECT_EQ(window.label(4), "往復回数[1]");
}

// The grid and the button BFrst stand for the two views: a normal window shows the button, a
// maximised one the grid. isHidden asks the widget itself, so the answer does not hang on whether
// its window is on the screen.
TEST_F(RoundTrip, WindowStateChoosesTheView) {
    QWidget* first = d->findChild<QWidget*>(QStringLiteral("BFrst"));
    ASSERT_FALSE(grid()->isHidden());
    d->showNormal();
    EXPECT_TRUE(grid()->isHidden());
    EXPECT_FALSE(first->isHidden());
    d->showMinimized();  // minimising keeps the view
    EXPECT_TRUE(grid()->isHidden());
    d->showMaximized();
    EXPECT_FALSE(grid()->isHidden());
    EXPECT_TRUE(first->isHidden());
    d->showMinimized();
    EXPECT_FALSE(grid()->isHidden());
}

// ---- the grid's keys and mouse ------------------------------------------------

QColor headerColour(FDtBs* d, int column0) {
    // If the model gives no colour, the result is an invalid QColor, which equals neither green
    // nor blue, so a comparison with either fails.
    return d->gridModel()->headerData(column0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>();
}

// GrdFClrCol counts columns from 1 and headerColour from 0, so 2 goes with index 1. The value -10
// means that no column is marked.
TEST_F(RoundTrip, HeaderMarkFollowsTheWidthInput) {
    const QColor green(0, 255, 0), blue(0, 0, 255);
    grid()->setFocus();
    grid()->setCurrentIndex(d->gridModel()->index(3, 1));
    d->findChild<QAction*>(QStringLiteral("GrdColWdthEach"))->trigger();
    ASSERT_TRUE(input()->isVisible());
    EXPECT_EQ(d->GrdFClrCol(), 2);
    EXPECT_EQ(headerColour(d, 1), green);
    // The mark took its column from the current cell at row index 3, but opening the box moves the
    // current cell to the first row.
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    // Ctrl in the box: the next column, from the last back to the first.
    QTest::keyClick(input(), Qt::Key_Control);
    EXPECT_EQ(d->GrdFClrCol(), 1);
    EXPECT_EQ(headerColour(d, 0), green);
    EXPECT_EQ(headerColour(d, 1), blue);
    QTest::keyClick(input(), Qt::Key_Control);
    EXPECT_EQ(d->GrdFClrCol(), 2);
    // The width goes to the marked column.
    input()->setText(QStringLiteral("2"));
    QTest::keyClick(input(), Qt::Key_Return);
    const int marked = grid()->columnWidth(1);
    EXPECT_GT(marked, grid()->columnWidth(0));
    // A click moves the mark and gives the box the focus back.
    click(4, 0);
    // Only the mark follows the click: the clicked row index 4 does not become current, and typing
    // goes on in the box.
    EXPECT_EQ(d->GrdFClrCol(), 1);
    EXPECT_EQ(headerColour(d, 0), green);
    EXPECT_EQ(d->focusWidget(), input());
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    // Cancel takes the mark away and gives the header its usual blue back, besides hiding the box.
    d->findChild<QPushButton*>(QStringLiteral("BCncl"))->click();
    EXPECT_EQ(d->GrdFClrCol(), -10);
    EXPECT_EQ(headerColour(d, 0), blue);
    EXPECT_FALSE(input()->isVisible());
    // Without the box a click marks nothing.
    click(2, 1);
    EXPECT_EQ(d->GrdFClrCol(), -10);
    EXPECT_EQ(headerColour(d, 1), blue);
}

TEST_F(RoundTrip, ScrollingLeavesTheCurrentCell) {
    openTable("Wide");
    ASSERT_EQ(d->gridModel()->rowCount(), 80);
    QScrollBar* v = grid()->verticalScrollBar();
    QScrollBar* h = grid()->horizontalScrollBar();
    ASSERT_GT(v->maximum(), 12);
    ASSERT_GT(h->maximum(), 2);
    grid()->setFocus();
    grid()->setCurrentIndex(d->gridModel()->index(1, 1));
    const QModelIndex before = grid()->currentIndex();
    // Alt with an arrow moves the view by one line or column per key: two Down and one Up leave
    // the bar at 1, where the drag below starts.
    QTest::keyClick(grid(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(v->value(), 2);
    QTest::keyClick(grid(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(v->value(), 1);
    QTest::keyClick(grid(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(h->value(), 1);
    QTest::keyClick(grid(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(grid()->currentIndex(), before);
    // Middle-button drag: any move up or down ten lines, sideways one
    // column only beyond 4 pixels.
    QWidget* port = grid()->viewport();
    // Builds the events by hand to set the held buttons. As Qt has it, a move names no button of
    // its own and carries the middle one only in the held set.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, port->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::MiddleButton,
                      held, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &e);
    };
    send(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton);
    send(QEvent::MouseMove, {100, 101}, Qt::MiddleButton);
    // One pixel down is enough for ten lines: 1 + 10 = 11.
    EXPECT_EQ(v->value(), 11);
    send(QEvent::MouseMove, {103, 101}, Qt::MiddleButton);
    EXPECT_EQ(h->value(), 0);
    // 103 was only 3 pixels from the start and moved nothing; 108 is more than 4 from both 100 and
    // 103, so one column follows.
    send(QEvent::MouseMove, {108, 101}, Qt::MiddleButton);
    EXPECT_EQ(h->value(), 1);
    send(QEvent::MouseMove, {108, 95}, Qt::MiddleButton);
    EXPECT_EQ(v->value(), 1);
    send(QEvent::MouseButtonRelease, {108, 95}, Qt::NoButton);
    // After the release a move of 25 pixels down changes nothing, so the bar stays at the 1 it had
    // after 11 - 10.
    send(QEvent::MouseMove, {108, 120}, Qt::NoButton);
    EXPECT_EQ(v->value(), 1);
    EXPECT_EQ(grid()->currentIndex(), before);
}

TEST_F(RoundTrip, GridKeysAndButtonsReachTheBoxes) {
    // F4: the current column's field into the field box, and its records.
    grid()->setFocus();
    grid()->setCurrentIndex(d->gridModel()->index(2, 1));
    QTest::keyClick(grid(), Qt::Key_F4);
    EXPECT_EQ(box("CmbFldVw")->currentText(), "File");
    EXPECT_EQ(d->gridModel()->rowCount(), 6);
    // The plain right button with the grid focused: the cell's text into
    // the search box.
    grid()->setFocus();
    // Taking the last column finds File whatever F4 has left in the grid.
    grid()->setCurrentIndex(d->gridModel()->index(3, d->gridModel()->columnCount() - 1));
    // The click lands on the first row, but the text comes from the current cell at row index 3,
    // which is d.wav.
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, centre(0, 0));
    EXPECT_EQ(box("CmbSrch")->currentText(), "d.wav");
    EXPECT_EQ(grid()->currentIndex().row(), 3);  // the button does not move the cell
    // With the input box focused the right button is its Enter.
    grid()->setCurrentIndex(d->gridModel()->index(0, 0));
    d->findChild<QAction*>(QStringLiteral("GrdColWdthEach"))->trigger();
    ASSERT_EQ(d->focusWidget(), input());
    const int before = grid()->columnWidth(0);
    input()->setText(QStringLiteral("3"));
    // The click is over the second column, yet the width goes to the first: the mark was set from
    // the current cell, and the right button only confirms the box.
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, centre(2, 1));
    EXPECT_GT(grid()->columnWidth(0), before);
    EXPECT_EQ(grid()->columnWidth(1), before);
    // Shift with the right button does nothing.
    box("CmbSrch")->setEditText(QString());
    grid()->setFocus();
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, Qt::ShiftModifier, centre(0, 0));
    EXPECT_EQ(box("CmbSrch")->currentText(), QString());
    // A double click on the focused grid, and Enter in it: the record change.
    QLabel* mode = d->findChild<QLabel*>(QStringLiteral("LDBSrch"));
    // The double click counts on the grid having the focus, which the search box or the input box
    // may have held.
    grid()->setFocus();
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, centre(1, 0));
    EXPECT_EQ(mode->text(), "レコード変更");
    // Goes back to the character search first, so that Enter has to bring the record change about
    // by itself.
    d->findChild<QPushButton*>(QStringLiteral("BCncl"))->click();
    ASSERT_EQ(mode->text(), "文字検索");
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(mode->text(), "レコード変更");
}

}  // namespace
}  // namespace zevra::test
