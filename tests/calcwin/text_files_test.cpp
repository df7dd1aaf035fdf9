// Text files and text memories of the calculation window: round trips
// through every destination, bad files, dialogs, the exchange of the two
// text boxes and the command-line file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "calcwin/fmain.h"
#include "calcwin/text_files.h"
#include "common/cp932.h"
#include "calcwin/picture_canvas.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

using namespace zevra;
using zevra::test::ProgramRunner;

namespace {

// Runs the window's text commands against real files in a temporary folder and checks the outcome
// on disk, in the two text boxes, in the text memories and in message label 2. The fixture
// replaces the dialogs with functions that answer at once, so a test first sets the answer and
// then calls the command. Other tests hand a path straight to the routines that need no dialog.
// The command-line forms and the key texts are only parsed, without a window.
const QString kNotFound = QStringLiteral("ファイルが見つからない");

class TextFilesTest : public ::testing::Test, protected zevra::test::TempFolder {
protected:
    ProgramRunner runner;
    FMain& w() { return runner.window(); }
    Interp& in() { return runner.interp(); }
    TextFiles& part() { return *textFiles(w()); }
    // The dialogs answer with this name (nullopt: cancelled).
    void answer(std::optional<QString> name) {
        part().chooseFile = [name](TextFiles::Dialog, const QString&, const QString&) { return name; };
    }
    // Hidden files count, so a leftover work file with a dot name would show up. Folders are left
    // out, and QDir returns the names sorted.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        in().set.TxtEx = 100;  // long texts are paged
        part().confirm = [](const QString&) { return true; };
        part().askToOpenReplaced = [](const QString&) { return false; };
        part().askToSave = [this](const QString& question) {
            questions << question;
            return saveAnswer;
        };
    }
    QStringList questions;  // what the save question asked
    // Discard is the default because setProgramText leaves the text marked as changed, and a load
    // that follows it has to go through.
    TextFiles::SaveChoice saveAnswer = TextFiles::SaveChoice::Discard;

    // Japanese characters, CR LF and more than one page of TxtEx.
    static QString longText() {
        // Gives 10 lines of 18 characters and 50 of 19, so 1130 characters against a TxtEx of 100.
        // In CP932 the same text takes 1730 bytes, since kanji need two and half-width kana one,
        // so a mix-up of the two lengths shows.
        QString t;
        for (int i = 0; i < 60; ++i) t += QStringLiteral("行%1 日本語のテキスト ｶﾅ ①\r\n").arg(i);
        return t;
    }
};

}  // namespace

TEST_F(TextFilesTest, RoundTripThroughEveryDestination) {
    const QString text = longText();
    ASSERT_GT(text.size(), in().set.TxtEx);
    const QByteArray bytes = toCp932(text);
    ASSERT_EQ(fromCp932(bytes), text);
    write("in.txt", bytes);
    const QString src = path("in.txt");

    part().TxtFOpnTr(src);
    EXPECT_EQ(w().programText(), text);
    EXPECT_EQ(in().control.files.TxtFNm, src);
    EXPECT_EQ(in().TxtM[0].text, text);  // short enough to be kept in TxtM0 too
    part().TxtFSvTr(path("tfx.txt"));
    EXPECT_EQ(read("tfx.txt"), bytes);
    EXPECT_EQ(w().label(2), QStringLiteral("保存 ") + path("tfx.txt"));

    TxtFOpnD(in(), src);
    // The data box holds only a part and the rest waits in run.dataOverflow. fullDataText has to
    // give both together, and the save that follows must write both.
    EXPECT_EQ(fullDataText(in()), text);
    EXPECT_FALSE(in().run.dataOverflow.isEmpty());  // shown in part
    TxtFSvD(in(), path("data.txt"));
    EXPECT_EQ(read("data.txt"), bytes);

    // Memory 0 was covered by the load above, so the loop takes 1 to 3. The label counts the bytes
    // of the file, 1730 here, not the 1130 characters.
    for (int n = 1; n <= 3; ++n) {
        TxtFMOpnTr(in(), n, src);
        EXPECT_EQ(in().TxtM[static_cast<size_t>(n)].text, text);
        EXPECT_EQ(w().label(2), QString::number(bytes.size()) + "[B]");
        TxtFMSvTr(in(), n, path(QString("m%1.txt").arg(n)));
        EXPECT_EQ(read(QString("m%1.txt").arg(n)), bytes);
    }
    // No work file is left behind by the replacing writes.
    EXPECT_EQ(entries(), (QStringList{"data.txt", "in.txt", "m1.txt", "m2.txt", "m3.txt", "tfx.txt"}));
}

TEST_F(TextFilesTest, LoadingGivesTheMessageFieldItsNormalColour) {
    write("a.txt", "x");
    w().setLabelColour(2, 0x00FFFF);  // as after a highlighted note
    part().TxtFOpnTr(path("a.txt"));
    EXPECT_EQ(w().Lbl(2)->palette().color(QPalette::WindowText), PictureCanvas::toColor(in().set.LblClr));
}

TEST_F(TextFilesTest, SavingOverALongerFileLeavesExactlyTheNewText) {
    // 5000 old bytes against 5 new ones: a write that did not cut the file would leave 4995 x
    // behind the text.
    write("f.txt", QByteArray(5000, 'x'));
    in().TxtM[2] = {"short", QString()};
    TxtFMSvTr(in(), 2, path("f.txt"));
    EXPECT_EQ(read("f.txt"), "short");
}

TEST_F(TextFilesTest, BadFilesEndInTheirMessageAndChangeNothing) {
    // 0x82 opens a two-byte character in CP932, and the blank after it cannot be the second byte.
    write("bad.txt", QByteArray("ok\x82\x20\xff", 5));  // not a CP932 text
    write("empty.txt", QByteArray());
    {
        QFile big(path("big.txt"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // resize gives the file its 52,428,800 bytes without writing them, and the end of the
        // block closes it before a command opens it.
        ASSERT_TRUE(big.resize(qint64(50) << 20));
    }
    QDir(dir.path()).mkdir("folder.txt");
    write("quo\"te's.txt", "quoted");

    struct Row {
        const char* name;
        QString file;
        QString lbl2;          // expected in Lbl2 when no report is shown
        QString reportStart;   // expected start of the report, else empty
        QString loaded;        // the text box afterwards
    };
    // There are three outcomes. A load shows the path in label 2, a name that cannot be opened
    // shows kNotFound with ErCd still 0, and unusable content sets ErCd to 10000 and puts a report
    // into TxtM0. The 0-byte file counts as a load, so it empties the text box.
    const Row rows[] = {
        {"not CP932", path("bad.txt"), {}, QStringLiteral(" 標準のテキストファイルでない\r\n"), "before"},
        {"0 bytes", path("empty.txt"), path("empty.txt"), {}, ""},
        {"50 MB", path("big.txt"), {}, QStringLiteral("メモリが不足している"), "before"},
        {"a folder", path("folder.txt"), kNotFound, {}, "before"},
        {"missing", path("none.txt"), kNotFound, {}, "before"},
        {"missing folder", path("nodir/none.txt"), kNotFound, {}, "before"},
        {"quotes in the name", path("quo\"te's.txt"), path("quo\"te's.txt"), {}, "quoted"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        w().setProgramText("before");
        in().err.ErCd = 0;
        in().TxtM[0] = {};
        w().setLabel(2, QString());
        answer(r.file);
        part().FlTxtOpn_Click();
        EXPECT_EQ(w().programText(), r.loaded);
        if (r.reportStart.isEmpty()) {
            EXPECT_EQ(in().err.ErCd, 0);
            EXPECT_EQ(w().label(2), r.lbl2);
        } else {
            EXPECT_EQ(in().err.ErCd, 10000);
            EXPECT_TRUE(in().TxtM[0].text.startsWith(r.reportStart)) << in().TxtM[0].text.toStdString();
        }
        // TrBsy must be off again after a failure too, since menu commands are ignored while it is
        // set.
        EXPECT_FALSE(in().run.TrBsy);
    }
}

TEST_F(TextFilesTest, UnwritableTargetsKeepTheirContent) {
    write("ro.txt", "old");
    QFile(path("ro.txt")).setPermissions(QFile::ReadOwner);
    QDir(dir.path()).mkdir("folder.txt");
    w().setProgramText("new text");
    for (const QString& target : {path("ro.txt"), path("folder.txt"), path("nodir/x.txt")}) {
        SCOPED_TRACE(target.toStdString());
        w().setLabel(2, QString());
        answer(target);
        part().TxtFlSv_Click();
        EXPECT_EQ(w().label(2), kNotFound);
        EXPECT_FALSE(in().run.TrBsy);
    }
    EXPECT_EQ(read("ro.txt"), "old");
    // folder.txt is not in the list because entries() skips folders. Another name beside ro.txt
    // would be a work file or a half-made target.
    EXPECT_EQ(entries(), QStringList{"ro.txt"});

    // The same through a program: X = 0 and the run goes on.
    in().b.JMem[1] = path("ro.txt");
    in().TxtM[1] = {"x", QString()};
    const auto r = runner.run("%JFS1T1");
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.lbl2, kNotFound);
    EXPECT_EQ(read("ro.txt"), "old");
}

TEST_F(TextFilesTest, DialogCancelAndEmptyName) {
    w().setLabel(2, "x");
    answer(std::nullopt);
    part().FlTxtOpn_Click();
    EXPECT_EQ(in().err.ErCd, 32755);
    EXPECT_TRUE(w().label(2).isEmpty());
    // An empty name is not a cancel: it ends in ErCd 10000 with a report in TxtM0, where the
    // cancel gave 32755.
    answer(QString(""));
    part().TxtFlOpn_Click();
    EXPECT_EQ(in().err.ErCd, 10000);
    EXPECT_TRUE(in().TxtM[0].text.startsWith(QStringLiteral(" ファイル名がない")));
}

TEST_F(TextFilesTest, MemoryCommandsOfTheMenus) {
    w().setProgramText("abc");
    part().MRcTxt(3);
    EXPECT_EQ(in().TxtM[3].text, "abc");
    EXPECT_EQ(in().TxtM[3].name, "Tmp3.TXT");
    EXPECT_EQ(w().label(2), "TxtM3 = Tmp3.TXT");

    in().TxtM[0] = {};
    in().TxtM[2] = {"keep", "k.txt"};
    part().TxtM0Cpy(2);
    EXPECT_EQ(w().label(2), QStringLiteral("TxtM0 にデータがない"));
    EXPECT_EQ(in().TxtM[2].text, "keep");

    in().TxtM[1] = {};
    part().TxtSvMCmDlg(1);
    EXPECT_EQ(w().label(2), QStringLiteral("TxtM1 に文字がない"));

    // A menu command waits while another command lets events run.
    w().setDataText("d");
    in().run.TrBsy = true;
    // This click is dropped, not stored up: after the second one TxtM2 ends in one d, not two.
    w().findChild<QAction*>(QStringLiteral("DtTxtAdd2"))->trigger();
    EXPECT_EQ(in().TxtM[2].text, "keep");
    in().run.TrBsy = false;
    w().findChild<QAction*>(QStringLiteral("DtTxtAdd2"))->trigger();
    EXPECT_EQ(in().TxtM[2].text, "keepd");
    in().TxtM[2].text = "keep";

    part().MShwTxt(2);
    EXPECT_EQ(w().programText(), "keep");
    EXPECT_EQ(in().control.files.TxtFNm, "k.txt");
    EXPECT_EQ(w().label(2), "k.txt  ( TxtM2 )");
}

TEST_F(TextFilesTest, OnlyTextsUpToAMillionCharactersGoIntoTxtM0) {
    // The sizes lie on either side of the limit. 1,000,000 characters are still copied, one more
    // is not, and then TxtM0 keeps both the text and the name of the earlier file.
    write("a.txt", QByteArray(1000000, 'a'));
    write("b.txt", QByteArray(1000001, 'b'));
    part().TxtFOpnTr(path("a.txt"));
    EXPECT_EQ(in().TxtM[0].text.size(), 1000000);
    part().TxtFOpnTr(path("b.txt"));
    EXPECT_EQ(in().TxtM[0].text.size(), 1000000);
    EXPECT_EQ(in().TxtM[0].name, path("a.txt"));
}

TEST_F(TextFilesTest, ExchangingTwiceRestoresTextsNamesAndCaret) {
    const QString text = longText();
    w().setProgramText(text);
    in().control.files.TxtFNm = "/p/prog.txt";
    DTxt32Rc(in(), QStringLiteral("データ\r\n二行"));
    in().run.dataName = "d.txt";
    w().setCaret(7);
    part().DtTxtExchngTxt_Click();
    EXPECT_EQ(w().programText(), QStringLiteral("データ\r\n二行"));
    // The moved text is longer than TxtEx, so the data box shows it in part. The second exchange
    // must fetch the overflow as well, or the text would come back cut.
    EXPECT_EQ(fullDataText(in()), text);
    EXPECT_EQ(in().control.files.TxtFNm, "d.txt");
    EXPECT_EQ(w().label(4), "/p/prog.txt");
    part().DtTxtExchngTxt_Click();
    EXPECT_EQ(w().programText(), text);
    EXPECT_EQ(fullDataText(in()), QStringLiteral("データ\r\n二行"));
    EXPECT_EQ(in().control.files.TxtFNm, "/p/prog.txt");
    EXPECT_EQ(in().run.dataName, "d.txt");
    EXPECT_EQ(in().control.files.CrsrTBxDTBx2, 7);  // where Ctrl+A returns to
}

TEST_F(TextFilesTest, MemoryDisplayCommandsAskForTheMemoryInTheInputBox) {
    for (int n = 0; n <= 3; ++n) in().TxtM[static_cast<size_t>(n)] = {QStringLiteral("text %1").arg(n), QStringLiteral("n%1.txt").arg(n)};
    const auto enter = [this](const QString& entry) {
        w().TInput()->setText(entry);
        QTest::keyClick(w().TInput(), Qt::Key_Return);
    };
    struct Row {
        const char* name;
        const char* command;
        QString entry;
        QString shown;  // in the text box, or in the data box for MmryDTxtShw
        QString lbl2;
    };
    // Two entries are adjusted first: -1.4 loses its sign and rounds to 1, and 7 is held at 3. An
    // empty entry leaves "before" in the text box and the command's own prompt in label 2.
    const Row rows[] = {
        {"a memory by its number", "MmryTxtShw", "2", "text 2", "n2.txt  ( TxtM2 )"},
        {"the absolute value, rounded", "MmryTxtShw", "-1.4", "text 1", "n1.txt  ( TxtM1 )"},
        {"numbers above 3 show TxtM3", "MmryTxtShw", "7", "text 3", "n3.txt  ( TxtM3 )"},
        {"an empty entry does nothing", "MmryTxtShw", "", "before", QStringLiteral("TxtM データを TxtBox に表示　( OFF ⇒  Escキー )")},
        {"into the data box", "MmryDTxtShw", "3", "text 3", QStringLiteral("[TxtM3]  DtTxtBx にコピー")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        w().setProgramText("before");
        QAction* command = w().findChild<QAction*>(QLatin1String(r.command));
        ASSERT_NE(command, nullptr);
        command->trigger();
        const bool data = QLatin1String(r.command) == QLatin1String("MmryDTxtShw");
        // TInputSw tells which command the entry belongs to, so both displays can share the one
        // input box.
        EXPECT_EQ(w().TInputSw(), data ? "MDTxtShw" : "MTxtShw");
        EXPECT_EQ(w().TInput()->text(), "0");
        // Over the picture box for the text box, above Lbl1 for the data box.
        EXPECT_EQ(w().TInput()->y() > w().Lbl(1)->y(), !data);
        enter(r.entry);
        EXPECT_EQ(data ? fullDataText(in()) : w().programText(), r.shown);
        EXPECT_EQ(w().label(2), r.lbl2);
        EXPECT_EQ(w().TInputSw(), data ? "MDTxtShw" : "MTxtShw") << "the box stays open for the next number";
        QTest::keyClick(w().TInput(), Qt::Key_Escape);
    }
    // The text box waits for the end of a program, also one that halted itself.
    ASSERT_TRUE(runner.run("5,7", true).halted);
    w().findChild<QAction*>(QStringLiteral("MmryTxtShw"))->trigger();
    ASSERT_EQ(w().TInputSw(), "MTxtShw");
    // Showing the memory now would replace the text of a program that is only halted, so the entry
    // is refused and "5,7" stays.
    enter("1");
    EXPECT_EQ(w().label(2), QStringLiteral("プログラムの終了が必要"));
    EXPECT_EQ(w().programText(), "5,7");
}

TEST(CommandLine, Forms) {
    struct Row {
        const char* line;
        const char* name;
        int layout;
        bool autoStart;
        int kind;
    };
    // Marks count only at the end: * asks for a start and a digit with # gives the layout, so *0#
    // means start in layout 0, while calc#.txt keeps its #. Quotes around a name and leading
    // blanks are dropped. Layout -1 means none was given. The kind follows the extension, where
    // Txt and txt are the same, and a name without one gives -10.
    const Row rows[] = {
        {"\"C:\\a b\\calc.txt*0#\"", "C:\\a b\\calc.txt", 0, true, 1},
        {"calc.txt", "calc.txt", -1, false, 1},
        {"'calc.txt'", "calc.txt", -1, false, 1},
        {"  \"/home/u/.config/x.Txt3#\"", "/home/u/.config/x.Txt", 3, false, 1},
        {"data.mdb", "data.mdb", -1, false, 100},
        {"pic.JPG2#", "pic.JPG", 2, false, -11},
        {"notes", "notes", -1, false, -10},
        {"calc#.txt*", "calc#.txt", -1, true, 1},
        {"\"\"", "\"\"", -1, false, -10},  // two characters stay; no extension opens nothing
        {"", "", -1, false, -10},
    };
    for (const Row& r : rows) {
        const CommandLineFile c = parseCommandLine(QString::fromUtf8(r.line));
        EXPECT_EQ(c.shown, QString::fromUtf8(r.line)) << r.line;
        EXPECT_EQ(c.name, QString::fromUtf8(r.name)) << r.line;
        EXPECT_EQ(c.layout, r.layout) << r.line;
        EXPECT_EQ(c.autoStart, r.autoStart) << r.line;
        EXPECT_EQ(c.kind, r.kind) << r.line;
    }
}

TEST_F(TextFilesTest, CommandLineFileLoadsInItsLayoutAndStartsOnFocus) {
    write("calc.txt", "1 2 3");
    openCommandLineFile(w(), {"\"" + path("calc.txt") + "*0#\""});
    EXPECT_EQ(w().programText(), "1 2 3");
    EXPECT_EQ(w().WndSt(), 0);
    EXPECT_EQ(w().label(3).isEmpty(), false);
    // State 2 means loaded and waiting: the run starts only when the text box gets the focus,
    // which sets the state back to 0.
    EXPECT_EQ(in().control.files.loadState, 2);
    QFocusEvent focus(QEvent::FocusIn);
    // sendEvent delivers at once, so loadState is already 0 on the next line. The run is checked
    // after the event loop has turned.
    QCoreApplication::sendEvent(w().TFX(), &focus);
    EXPECT_EQ(in().control.files.loadState, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(in().run.CallName, "DLL");  // the engine run was started
}

TEST_F(TextFilesTest, CommandLineWithoutStartMarkOrWithAMissingFile) {
    write("calc.txt", "1");
    openCommandLineFile(w(), {path("calc.txt")});
    EXPECT_EQ(w().programText(), "1");
    EXPECT_EQ(w().WndSt(), 4);
    EXPECT_EQ(in().control.files.loadState, 0);
    // The * asks for a start, but a file that did not load must leave loadState at 0, or the next
    // focus would run the "1" still in the box.
    openCommandLineFile(w(), {path("none.txt*")});
    EXPECT_EQ(w().label(2), kNotFound);
    EXPECT_EQ(in().control.files.loadState, 0);
}

TEST_F(TextFilesTest, EditorGetsTheFileAsOneArgument) {
    std::vector<LaunchRequest> seen;
    in().control.launch = [&seen](const LaunchRequest& r, QString*) {
        seen.push_back(r);
        return true;
    };
    in().settings.live.keys.insert("EdtrP", QString());
    part().EDIT_Click();
    EXPECT_EQ(w().label(2), QStringLiteral("エディターのパスがない"));
    // The closing 2# is split off as the window style, Maximised here, and -n stays as an
    // argument.
    in().settings.live.keys.insert("EdtrP", "ed -n2#");
    in().set.TmpDr = dir.path() + "/";
    w().setProgramText("text; rm x");
    in().control.files.TxtFNm.clear();
    part().EDIT_Click();
    // Exactly one request shows that the earlier click, with no editor path, launched nothing.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].program, "ed");
    EXPECT_EQ(seen[0].arguments, (QStringList{"-n", path("EdtrTemp.TXT")}));
    EXPECT_EQ(seen[0].style, WindowStyle::Maximised);
    EXPECT_EQ(read("EdtrTemp.TXT"), "text; rm x");
}

TEST(SendKeys, KeyText) {
    // Six keys come out: a, Shift+b, Ctrl+F5, Return for ~, a literal } written as {}}, and Tab.
    // The signs + and ^ belong to the key after them.
    const auto k = parseSendKeys("a+b^{F5}~{}}{TAB}");
    ASSERT_TRUE(k.has_value());
    ASSERT_EQ(k->size(), 6);
    EXPECT_EQ((*k)[0].text, "a");
    EXPECT_EQ((*k)[1].modifiers, Qt::ShiftModifier);
    EXPECT_EQ((*k)[2].key, Qt::Key_F5);
    EXPECT_EQ((*k)[2].modifiers, Qt::ControlModifier);
    EXPECT_EQ((*k)[3].key, Qt::Key_Return);
    EXPECT_EQ((*k)[4].text, "}");
    EXPECT_EQ((*k)[5].key, Qt::Key_Tab);
    EXPECT_FALSE(parseSendKeys("{NOPE}").has_value());
    EXPECT_FALSE(parseSendKeys("{ENTER").has_value());
}

TEST_F(TextFilesTest, ChangedTextIsNeverLostWithoutAsking) {
    write("other.txt", "other");
    const QString mine = path("mine.txt");
    write("mine.txt", "mine");
    answer(mine);
    part().FlTxtOpn_Click();
    ASSERT_EQ(w().programText(), "mine");
    EXPECT_FALSE(w().label(1).contains(QStringLiteral("変更あり"))) << "a text just opened is unchanged";
    EXPECT_TRUE(questions.isEmpty()) << "an unchanged text is replaced without a question";

    // The caret stands at the start after a load, so the typed X gives "Xmine". Typing is also
    // what sets the changed mark.
    QTest::keyClicks(w().TFX(), "X");
    ASSERT_TRUE(in().textChanged());
    // Cancel keeps the text; Save writes it before the other file opens.
    answer(path("other.txt"));
    saveAnswer = TextFiles::SaveChoice::Cancel;
    part().FlTxtOpn_Click();
    EXPECT_EQ(w().programText(), "Xmine");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(mine));
    // Save must write mine.txt before other.txt takes over the text box; the file is read back
    // below to prove it.
    saveAnswer = TextFiles::SaveChoice::Save;
    part().FlTxtOpn_Click();
    EXPECT_EQ(w().programText(), "other");
    QFile saved(mine);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "Xmine");

    // Clearing asks too, and Ctrl+Z brings the cleared text back.
    QTest::keyClicks(w().TFX(), "Y");
    saveAnswer = TextFiles::SaveChoice::Discard;
    // The clear must go in as an edit, because QPlainTextEdit's setPlainText drops the undo
    // history and Ctrl+Z would have nothing to bring back.
    part().TxtBxClrTr_Click();
    EXPECT_EQ(w().programText(), "");
    QTest::keyClick(w().TFX(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w().programText(), "Yother");
}

TEST_F(TextFilesTest, AProgramsEndKeepsARecoveryCopyOfAChangedText) {
    // Moves the user data folder into the temporary one, so that the copy does not land among real
    // files. It must be set before the copy is written.
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    w().setProgramText("unsaved work");
    const QString copy = part().writeRecoveryCopy();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_TRUE(copy.startsWith(dir.path()));
    EXPECT_EQ(zevra::TxtFOpn(copy), "unsaved work");
    // The changed mark decides: the same text without it gets no copy, and an empty name comes
    // back.
    in().setTextChanged(false);
    EXPECT_TRUE(part().writeRecoveryCopy().isEmpty()) << "an unchanged text needs no copy";
}
