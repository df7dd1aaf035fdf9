// The control command "%": codes as program text -> X, Lbl2 and the effect
// on memories, boxes and real files in a temporary folder.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>

#include "calcwin/text_files.h"
#include "common/cp932.h"
#include "interp/control.h"
#include "calcwin/picture_canvas.h"
#include "settings/settings_model.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

using zevra::Interp;
using zevra::test::ProgramRunner;
using zevra::test::RunResult;

namespace {

// GoogleTest builds a new fixture object for each test, so the interpreter and the temporary
// folder start fresh in each one. Within a test the runner is shared, and memories and settings
// stay from one run to the next.
class Control : public ::testing::Test, public zevra::test::TempFolder {
public:
    ProgramRunner runner;
    Interp& in() { return runner.interp(); }
    // A fatal failure in SetUp keeps the test body from running, so no file command is tried
    // without a valid folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

// The same text is expected for a missing file, a pattern without matches and a program that can't
// be started. A missing folder has its own text.
const QString kNotFound = QStringLiteral("ファイルが見つからない");

}  // namespace

TEST_F(Control, MemoryClearsAndTheirMessages) {
    struct Row {
        const char* code;
        const char* message;
    };
    const Row rows[] = {
        {"MC", "Mメモリを消去"}, {"NC", "Nメモリを消去"}, {"XC", "Xメモリを消去"},
        {"JC", "Jメモリを消去"}, {"MNXJC", "メモリ( N, M, X, J )を消去"},
    };
    for (const Row& r : rows) {
        // All four memories are filled again for each row, because the row before has cleared at
        // least one of them.
        in().b.MMem[5] = 3;
        in().b.NMem[5] = 3;
        in().b.XMem[5] = 3;
        in().b.JMem[5] = "j";
        const QString code = QString::fromUtf8(r.code);
        const RunResult res = runner.run("%" + code + " 7");
        EXPECT_EQ(res.X, 7) << r.code;  // the blank after the code is the next command
        EXPECT_EQ(res.lbl2, QString::fromUtf8(r.message)) << r.code;
        // Comparing two truth values checks both directions: the memory named by the code must be
        // empty, and one not named must keep its value. For "NC" only the N memory may become 0,
        // while M, X and J still hold theirs.
        EXPECT_EQ(in().b.MMem[5] == 0, code == "MC" || code == "MNXJC") << r.code;
        EXPECT_EQ(in().b.NMem[5] == 0, code == "NC" || code == "MNXJC") << r.code;
        EXPECT_EQ(in().b.XMem[5] == 0, code == "XC" || code == "MNXJC") << r.code;
        EXPECT_EQ(in().b.JMem[5].isEmpty(), code == "JC" || code == "MNXJC") << r.code;
    }
}

TEST_F(Control, TextMemoryDataBoxAndClipboardTransfers) {
    QClipboard* clip = QGuiApplication::clipboard();
    struct Row {
        const char* code;
        const char* message;
        std::function<void(ProgramRunner&)> check;
    };
    auto& w = runner.window();
    // A capital first letter replaces the target and a small one appends. "M2D" leaves "data" in
    // TxtM2 under a new name, while "m1D" puts "data" straight after "m1\r\nx", with no line break
    // between, and keeps the name n1.txt.
    const Row rows[] = {
        {"DM1", "[TxtM1]  DtTxtBx にコピー", [](ProgramRunner& r) {
             EXPECT_EQ(r.window().dataText(), "m1\r\nx");
             EXPECT_TRUE(r.window().dataVisible());
             EXPECT_EQ(r.window().label(4), "n1.txt (DtTxtBx)");
         }},
        {"M2D", "[DtTxtBx]  TxtM2 にコピー", [](ProgramRunner& r) {
             EXPECT_EQ(r.interp().TxtM[2].text, "data");
             EXPECT_EQ(r.interp().TxtM[2].name, "DtTxtBxCpy.TXT");
         }},
        {"m1D", "[DtTxtBx]  TxtM1 に追記", [](ProgramRunner& r) {
             EXPECT_EQ(r.interp().TxtM[1].text, "m1\r\nxdata");
             EXPECT_EQ(r.interp().TxtM[1].name, "n1.txt");
         }},
        {"M3C", "[クリップボード]  TxtM3 にコピー", [](ProgramRunner& r) {
             EXPECT_EQ(r.interp().TxtM[3].text, QStringLiteral("クリップ"));
             EXPECT_EQ(r.interp().TxtM[3].name, "ClpbrdCpy.TXT");
         }},
        {"m1C", "[クリップボード]  TxtM1 に追記", [](ProgramRunner& r) {
             EXPECT_EQ(r.interp().TxtM[1].text, QStringLiteral("m1\r\nxクリップ"));
         }},
        {"CM1", "[TxtM1]  クリップボードにコピー", [](ProgramRunner&) {
             EXPECT_EQ(QGuiApplication::clipboard()->text(), "m1\r\nx");
         }},
        {"DCb", "[クリップボード]  DtTxtBx にコピー", [](ProgramRunner& r) {
             EXPECT_EQ(r.window().dataText(), QStringLiteral("クリップ"));
             EXPECT_EQ(r.interp().run.dataName, "Clpbrd.TXT");
         }},
        {"dCb", "[クリップボード]  DtTxtBx に追記", [](ProgramRunner& r) {
             EXPECT_EQ(r.window().dataText(), QStringLiteral("dataクリップ"));
         }},
        {"CbD", "[DtTxtBx]  クリップボードにコピー", [](ProgramRunner&) {
             EXPECT_EQ(QGuiApplication::clipboard()->text(), "data");
         }},
        {"TM1C", "TxtM1をクリアー", [](ProgramRunner& r) {
             EXPECT_TRUE(r.interp().TxtM[1].text.isEmpty());
             EXPECT_TRUE(r.interp().TxtM[1].name.isEmpty());
             EXPECT_EQ(r.interp().TxtM[2].text, "m2");
         }},
        {"TMC", "テキストメモリ(TxtM0～3)を消去", [](ProgramRunner& r) {
             for (const auto& m : r.interp().TxtM) EXPECT_TRUE(m.text.isEmpty() && m.name.isEmpty());
         }},
        {"DC", "DtTxtBx クリア", [](ProgramRunner& r) { EXPECT_TRUE(r.window().dataText().isEmpty()); }},
    };
    for (const Row& r : rows) {
        // The memories and the data text box are set again before each row, because the rows
        // overwrite, extend or clear them and each check expects these starting texts.
        in().TxtM[1] = {"m1\r\nx", "n1.txt"};
        in().TxtM[2] = {"m2", "n2.txt"};
        w.setDataText("data");
        // Hidden first, so that the "DM1" row proves that the copy itself shows the box.
        w.setDataVisible(false);
        in().run.dataOverflow.clear();
        // The clipboard belongs to the whole process, not to the runner, and "CM1" and "CbD"
        // overwrite it, so each row needs the text put back.
        clip->setText(QStringLiteral("クリップ"));
        const RunResult res = runner.run(QStringLiteral("%") + r.code);
        EXPECT_TRUE(res.report.isEmpty()) << r.code << res.report.toStdString();
        EXPECT_EQ(res.lbl2, QString::fromUtf8(r.message)) << r.code;
        // The check functions don't know which row they belong to. The trace adds the code to the
        // failures they report.
        SCOPED_TRACE(r.code);
        r.check(runner);
    }
}

TEST_F(Control, FileCommandsOnRealFiles) {
    struct Row {
        const char* name;
        // The number in the code picks the J memory of the first name, and N0 picks the second.
        // "%JFC3" with N0 = 4 copies the file named in J4 (src.txt) to the one named in J3
        // (dst.txt), and "%JFN13" renames J4 to J13.
        const char* program;
        int n0;  // N0: the J memory of the second name
        double X;
        QString lbl2;  // %1 stands for the folder
        // Receives the fixture, so that a check can read files in the folder as well as the
        // interpreter and the window.
        std::function<void(Control&)> check;
    };
    // Ends with the separator, because the names and the expected messages are formed by plain
    // joining.
    const QString d = dir.path() + "/";
    const Row rows[] = {
        {"length", "%JFB4", 4, 5, "%1src.txt", [](Control& t) { EXPECT_EQ(t.runner.window().label(4), "5[B]"); }},
        {"copy over a longer file", "%JFC3", 4, 1, "%1src.txtを %1dst.txt にコピー (上書き)",
         [](Control& t) { EXPECT_EQ(t.read("dst.txt"), "hello"); }},
        {"rename", "%JFN13", 4, 1, "ファイル名を %1moved.txt に変更", [](Control& t) {
             EXPECT_FALSE(t.exists("src.txt"));
             EXPECT_EQ(t.read("moved.txt"), "hello");
         }},
        {"delete by wildcard in one folder", "%JFD6", 4, 1, "%1*.logを削除", [](Control& t) {
             EXPECT_FALSE(t.exists("a.log"));
             EXPECT_FALSE(t.exists("b.log"));
             EXPECT_TRUE(t.exists("src.txt"));
             EXPECT_TRUE(t.exists("sub/c.log"));  // never into another folder
         }},
        {"a pattern that names nothing", "%JFD7", 4, 0, kNotFound, [](Control&) {}},
        {"make a folder", "%JMD8", 4, 1, "%1newを作成", [](Control& t) { EXPECT_TRUE(QFileInfo(t.path("new")).isDir()); }},
        {"remove an empty folder", "%JRD9", 4, 1, "%1emptyを削除",
         [](Control& t) { EXPECT_FALSE(t.exists("empty")); }},
        {"remove a folder that is not there", "%JRD8", 4, 0, QStringLiteral("ディレクトリーが見つからない"),
         [](Control&) {}},
        {"rename a folder", "%JDN10", 12, 1, "ディレクトリー名を %1renamed に変更",
         [](Control& t) { EXPECT_TRUE(QFileInfo(t.path("renamed")).isDir()); }},
        {"missing source: the run goes on", "%JFC3 ", 5, 0, kNotFound,
         [](Control& t) { EXPECT_EQ(t.read("dst.txt"), "a much longer old content"); }},
        {"save a memory", "%JFS3T2", 4, 1, "[TxtM2] %1dst.txt に保存", [](Control& t) {
             EXPECT_EQ(t.read("dst.txt"), zevra::toCp932(QStringLiteral("日本\r\n語")));
             EXPECT_EQ(t.in().TxtM[2].name, t.path("dst.txt"));
         }},
        {"load into a memory, N-indexed", "%JFLN2T1", 4, 1, "5[B]", [](Control& t) {
             EXPECT_EQ(t.in().TxtM[1].text, "hello");
             EXPECT_EQ(t.runner.window().label(4), t.path("src.txt") + " (TxtM1)");
         }},
        {"load into the data text box", "%JFL4DT", 4, 1, "5[B]",
         [](Control& t) { EXPECT_EQ(t.runner.window().dataText(), "hello"); }},
        {"save the data text box", "%JFS3DT", 4, 1, "[DtTxtBx] %1dst.txt に保存",
         [](Control& t) { EXPECT_EQ(t.read("dst.txt"), "boxed"); }},
        {"layout digit and quotes are taken off the name", "%JFB11", 4, 5, "%1src.txt", [](Control&) {}},
        {"a final * belongs to the pattern", "%JFD14", 4, 1, "%1b*を削除", [](Control& t) {
             EXPECT_FALSE(t.exists("b.log"));
             EXPECT_TRUE(t.exists("a.log"));
         }},
        {"*.* deletes every file of the folder", "%JFD15", 4, 1, "%1*.*を削除", [](Control& t) {
             EXPECT_FALSE(t.exists("src.txt"));
             EXPECT_FALSE(t.exists("a.log"));
             EXPECT_TRUE(t.exists("sub/c.log"));
         }},
        {"a folder name with its separator", "%JMD16", 4, 1, "%1new/を作成",
         [](Control& t) { EXPECT_TRUE(QFileInfo(t.path("new")).isDir()); }},
        {"rename a folder written with its separator", "%JDN16", 17, 1, "ディレクトリー名を %1new/ に変更",
         [](Control& t) { EXPECT_TRUE(QFileInfo(t.path("new")).isDir()); }},
        {"copy through a link", "%JFC18", 4, 1, "%1src.txtを %1link.txt にコピー (上書き)", [](Control& t) {
             EXPECT_TRUE(QFileInfo(t.path("link.txt")).isSymLink());
             EXPECT_EQ(t.read("dst.txt"), "hello");
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The folder is emptied before each row, since the rows delete, rename and create entries.
        // NoDotAndDotDot is essential here: with ".." in the list, the recursive removal would
        // leave the temporary folder. The link to a file is no folder, so QFile::remove takes away
        // the link and not its target.
        for (const QString& e : QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFileInfo(path(e)).isDir() ? (void)QDir(path(e)).removeRecursively() : (void)QFile::remove(path(e));
        write("src.txt", "hello");
        // Longer than "hello" on purpose: a copy or save that wrote over the old bytes without
        // cutting the file would leave the tail of this text behind.
        write("dst.txt", "a much longer old content");
        write("a.log", "1");
        write("b.log", "2");
        // The folder must exist before sub/c.log is written into it further down.
        QDir(dir.path()).mkpath("sub");
        QDir(dir.path()).mkpath("empty");
        QDir(dir.path()).mkpath("olddir");
        write("sub/c.log", "3");
        // The link leads to dst.txt. Copying onto it must change dst.txt and leave the link a
        // link, not put a plain file in its place.
        QFile::link(path("dst.txt"), path("link.txt"));
        // The indexes are the numbers used in the programs and in n0 of the rows, so an entry
        // can't be moved without changing the rows that name it.
        auto& J = in().b.JMem;
        J[3] = d + "dst.txt";
        J[4] = d + "src.txt";
        // This file is never created. It serves the row whose source is missing, where dst.txt
        // must keep its old content.
        J[5] = d + "nothing2.txt";
        J[6] = d + "*.log";
        J[7] = d + "*.none";
        J[8] = d + "new";
        J[9] = d + "empty";
        J[10] = d + "renamed";
        // Blanks, quotes and the layout suffix "3#" surround the name. "%JFB11" must take them all
        // off and find src.txt with its 5 bytes.
        J[11] = " \"" + d + "src.txt3#\" ";
        J[12] = d + "olddir";
        J[13] = d + "moved.txt";
        // At the end of a file name "*" can also be an option mark (see the FlNmTr rows). When
        // deleting it has to stay in the pattern, or the command would look for a file named just
        // "b".
        J[14] = d + "b*";
        J[15] = d + "*.*";
        J[16] = d + "new/";
        J[17] = d + "olddir/";
        J[18] = d + "link.txt";
        in().b.NMem[0] = r.n0;
        // "%JFLN2T1" takes the index of the name from N2, so 4.4 leads to J4, which is src.txt.
        in().b.NMem[2] = 4.4;  // rounds to 4
        // The name is empty at first, so the save row proves that saving gives the memory the path
        // of the file. The text isn't ASCII, which makes the code page of the saved bytes visible.
        in().TxtM[2] = {QStringLiteral("日本\r\n語"), QString()};
        runner.window().setDataText("boxed");
        const RunResult res = runner.run(QString::fromLatin1(r.program));
        EXPECT_TRUE(res.report.isEmpty()) << res.report.toStdString();
        // The run must reach the end of the program in every row, also in those where the command
        // finds nothing and sets X to 0.
        EXPECT_TRUE(res.lbl3.startsWith("PgEnd (VB)"));
        EXPECT_EQ(res.X, r.X);
        // replace() fills in both places of a copy message and leaves a text without %1, such as
        // "5[B]", as it is, where arg() would print a warning.
        EXPECT_EQ(res.lbl2, QString(r.lbl2).replace("%1", d));
        // The entry code must say that X is new after success and after failure alike, since both
        // results are handed over in X.
        EXPECT_EQ(in().b.DllCtl[kro::kCtlEntryCode], kro::kEntryNewX);
        r.check(*this);
    }
}

TEST_F(Control, FileErrorLetsTheRunGoOn) {
    in().b.JMem[1] = path("missing.txt");
    const RunResult res = runner.run("%JFB1 8");
    // The 8 after the failed command was still read, so the failure did not end the program.
    EXPECT_EQ(res.X, 8);
    EXPECT_EQ(res.lbl2, kNotFound);
    EXPECT_TRUE(res.report.isEmpty());
    // Run alone, the command shows its own result, X = 0. J1 still holds the missing name from
    // before the first run.
    EXPECT_EQ(runner.run("%JFB1").X, 0);
}

TEST_F(Control, ACancelledDialogIsForgottenByATimerAction) {
    // An error code and a stop request are left standing. The command is then called directly,
    // without the start of a run that might reset them, so CntrlRun must clear both itself and
    // still do its work.
    in().err.ErCd = 32755;
    in().run.StpRq = 1;
    zevra::CntrlRun(in(), "MC");  // the way a fired "%MC" arrives
    EXPECT_EQ(in().err.ErCd, 0);
    EXPECT_EQ(in().run.StpRq, 0);
    // There is no run result after a direct call, so the message is read from the window label.
    EXPECT_EQ(runner.window().label(2), QStringLiteral("Mメモリを消去"));
}

TEST_F(Control, ProgramErrors) {
    struct Row {
        const char* program;
        const char* report;
    };
    // The limits themselves are valid: "%A1001" is one above the highest list index of 1000. The
    // rows answering "プログラム処理中は無効" are well-formed codes that are refused because a program is
    // running.
    const Row rows[] = {
        {"%XYZ", " %_\r\nErPt=4  [EXE]"},
        {"%Jxx1", " %J_\r\nErPt=5  [EXE]"},
        {"%JFLxTx", " %JFL_\r\nErPt=7  [EXE]"},
        {"%JFL1Zz", " %JFL_\r\nErPt=7  [EXE]"},
        {"%JFS1Tx", " %JFS_\r\nErPt=7  [EXE]"},
        {"%JFL30000Tx", " %  範囲外   JX  0 ≦ X ≦ 22000\r\nErPt=11  [EXE]"},
        {"%JFLN3000Tx", " %  範囲外   NX  0 ≦ X ≦ 2050\r\nErPt=11  [EXE]"},
        {"%A1001", " %  範囲外   XN  0 ≦ N ≦ 1000\r\nErPt=6  [EXE]"},
        {"%A", " %A_\r\nErPt=2  [EXE]"},
        {"%Ax", " %A_\r\nErPt=3  [EXE]"},
        {"%JFL1Tx", " プログラム処理中は無効\r\nErPt=7  [EXE]"},
        {"%TC", " プログラム処理中は無効\r\nErPt=3  [EXE]"},
        {"1 %", " 空白 or ,の前に文字がない\r\nErPt=3  [EXE]"},
        {"30000%CBF", " %  範囲外   JX  0 ≦ X ≦ 22000\r\nErPt=9  [EXE]"},
        // The picture window's codes ("%BMC", "%AC", "%J**", "%JFL..Pc") are
        // covered with the picture window (tests/picture).
    };
    // J1 holds a name, so the reports of the rows that use J1 can't come from an empty file name.
    in().b.JMem[1] = path("x.txt");
    // One interpreter runs all the rows in turn, so each error must leave it able to start the
    // next program.
    for (const Row& r : rows)
        EXPECT_EQ(runner.run(QString::fromUtf8(r.program)).report, QString::fromUtf8(r.report)) << r.program;
}

TEST_F(Control, ExternalProgramsNeverGoThroughAShell) {
    const QString d = dir.path() + "/";
    // Words that a shell would run are plain arguments here.
    in().set.ExctF[12] = "touch " + d + "x$(touch " + d + "y) '" + d + "a b;touch " + d + "z'1#";
    // "%AN3" rounds the 12.4 in N3 and so starts entry 12 of the list.
    in().b.NMem[3] = 12.4;
    const RunResult res = runner.run("%AN3");
    // A started program gives X = 0.1 and one that can't be started gives 0, so a program can tell
    // the two apart.
    EXPECT_EQ(res.X, 0.1);
    EXPECT_EQ(res.lbl2, in().set.ExctF[12]);
    // The started program runs on its own, so its files may appear after run() has returned. The
    // loop waits up to 5 seconds. touch handles its arguments in order, so once "y)" exists,
    // "x$(touch" has been handled as well.
    QElapsedTimer t;
    t.start();
    while (!exists("y)") && t.elapsed() < 5000) QThread::msleep(20);
    EXPECT_TRUE(exists("x$(touch"));
    EXPECT_TRUE(exists("y)"));
    // A shell would have run the "$(touch ...)" part and made "y", and would have made "y)" not at
    // all.
    EXPECT_FALSE(exists("y"));
    EXPECT_FALSE(exists("z"));

    in().set.ExctF[5] = d + "no-such-program";
    const RunResult missing = runner.run("%A5");
    EXPECT_EQ(missing.X, 0);
    EXPECT_EQ(missing.lbl2, kNotFound);
}

TEST_F(Control, LayoutDigitChoosesTheStyleOfAStartedProgram) {
    std::vector<zevra::LaunchRequest> seen;
    // The replacement only records the request and reports success, so nothing is started. It
    // holds a reference to the local list and must not be called after the test body has ended.
    in().control.launch = [&seen](const zevra::LaunchRequest& r, QString*) {
        seen.push_back(r);
        return true;
    };
    // The quotes keep "a file" together as one argument. The digit before "#" sets the style: 1 is
    // minimised, 3 is maximised, and an entry without the suffix starts normally.
    in().set.ExctF[1] = "\"prog\" \"a file\"1#";
    in().set.ExctF[2] = "prog x3#";
    in().set.ExctF[3] = "prog";
    runner.run("%A1 %A2 %A3");
    // Fatal, because the lines below index the list and would read past its end if a request were
    // missing.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].program, "prog");
    EXPECT_EQ(seen[0].arguments, QStringList{"a file"});
    EXPECT_EQ(seen[0].style, zevra::WindowStyle::Minimised);
    EXPECT_EQ(seen[1].style, zevra::WindowStyle::Maximised);
    EXPECT_EQ(seen[2].style, zevra::WindowStyle::Normal);
}

TEST_F(Control, SessionRequestsAreFormedNotSent) {
    std::vector<zevra::SessionRequest> sent;
    // Set before the run, so that the requests to log out, power off and reboot end in the list
    // instead of reaching the system.
    in().control.sendSession = [&sent](const zevra::SessionRequest& r) { sent.push_back(r); };
    // The five codes lead to three methods: "%WLO" and "%WPE" end the session, "%WSD" and "%WPO"
    // power off, and "%WRB" reboots.
    runner.run("%WLO %WSD %WRB %WPO %WPE");
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].method, "org.freedesktop.login1.Session.Terminate");
    EXPECT_EQ(sent[1].method, "org.freedesktop.login1.Manager.PowerOff");
    EXPECT_EQ(sent[2].method, "org.freedesktop.login1.Manager.Reboot");
    EXPECT_EQ(sent[3].method, "org.freedesktop.login1.Manager.PowerOff");
    EXPECT_EQ(sent[4].method, "org.freedesktop.login1.Session.Terminate");
    // sessionLaunch only forms the command line and the test doesn't run it. dbus-send needs this
    // order: options, object path, method, then the method's arguments.
    const zevra::LaunchRequest l = zevra::sessionLaunch(sent[2]);
    EXPECT_EQ(l.program, "dbus-send");
    EXPECT_EQ(l.arguments, (QStringList{"--system", "--type=method_call", "--dest=org.freedesktop.login1",
                                        "/org/freedesktop/login1", "org.freedesktop.login1.Manager.Reboot",
                                        "boolean:true"}));
}

TEST_F(Control, WindowCodes) {
    auto* part = zevra::textFiles(runner.window());
    ASSERT_NE(part, nullptr);
    // The clock is read before and after the run because the exact moment of the command isn't
    // known. The wait of 0.05 s is raised to 0.1 s, so the wake time must lie between before + 100
    // and after + 100 ms.
    const double before = in().nowMs();
    runner.run("0.05 %V0");  // limited to 0.1 s
    const double after = in().nowMs();
    EXPECT_GE(part->wakeTime(), before + 100);
    EXPECT_LE(part->wakeTime(), after + 100);
    // One millisecond early the wait goes on; a tick at exactly the wake time ends it. A wake time
    // of 0 means that no wait is pending.
    part->timer5Tick(part->wakeTime() - 1);
    EXPECT_NE(part->wakeTime(), 0);
    part->timer5Tick(part->wakeTime());
    EXPECT_EQ(part->wakeTime(), 0);
    // "%V0" starts a wait of 20 s and "%V1" cancels it within the same run.
    runner.run("20 %V0 %V1");
    EXPECT_EQ(part->wakeTime(), 0);

    runner.run("%S3");
    EXPECT_EQ(runner.window().WndSt(), 3);
    runner.run("%D1");
    EXPECT_TRUE(runner.window().dataVisible());
    runner.run("%D0");
    EXPECT_FALSE(runner.window().dataVisible());

    in().set.EndCr = 0;
    runner.run("4 %CJ");
    // The program counts characters from 1 and the caret from 0, so character 4 is caret position
    // 3.
    EXPECT_EQ(runner.window().caret(), 3);
    runner.run("3 %CG\r\n1\r\n2", false, 0);
    // Each line break counts as two characters: 5 for "3 %CG", 2, 1 for "1" and 2 make 10, the
    // start of the third line.
    EXPECT_EQ(runner.window().caret(), 10);  // before the "2"
}

TEST_F(Control, TextSettingsComeBackFromTheLoadedValues) {
    QPlainTextEdit* tfx = runner.window().TFX();
    // Font and tab width are read before they are changed, as these are the values that "%TI" has
    // to bring back.
    const QFont configured = tfx->font();
    const qreal tabStop = tfx->tabStopDistance();
    QFont big = configured;
    big.setPointSize(configured.pointSize() + 10);
    tfx->setFont(big);
    tfx->setTabStopDistance(tabStop + 50);
    const RunResult res = runner.run("%TI");
    EXPECT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    EXPECT_EQ(res.lbl2, QStringLiteral("TxtBx(文字色, 背景色, フォント)を初期化"));
    EXPECT_EQ(tfx->font(), configured);
    EXPECT_EQ(tfx->tabStopDistance(), tabStop);
}

TEST_F(Control, PictureSettingsComeBackFromTheLoadedValuesAndThePictureIsCleared) {
    // A reference to the canvas's own image, so each later call of blank() sees what the runs have
    // drawn since.
    const QImage& picture = runner.window().BxPctrF()->image();
    // Compares every pixel with the one in the corner, so a picture of any single colour counts as
    // blank, whatever the background is.
    auto blank = [&picture] {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != picture.pixel(0, 0)) return false;
        return true;
    };
    // The picture must hold something first, or the blank check at the end would also pass if
    // "%PI" cleared nothing.
    runner.run("12345 '");
    ASSERT_FALSE(blank());
    // Only the value in use is changed, not the loaded settings, so the expected colour can be
    // read from those afterwards.
    in().set.drawColour = 0x123456;
    const RunResult res = runner.run("%PI E");  // E: no X printed at the end
    EXPECT_TRUE(res.report.isEmpty()) << res.report.toStdString();
    EXPECT_EQ(res.lbl2, QStringLiteral("PctrBx(XY軸色, 背景色, フォント)を初期化"));
    EXPECT_EQ(in().set.drawColour, colourValue(in().settings.loaded, "PFClr"));
    EXPECT_TRUE(blank());
}

TEST_F(Control, SendKeysTypesIntoThisProgramOnly) {
    in().settings.live.keys.insert("SndKy", "ab{ENTER}");
    in().set.EndCr = 0;
    runner.run("%SK", false, 0);
    // The keys go in front of the program text, where the caret stands, and {ENTER} becomes a line
    // break.
    EXPECT_EQ(runner.window().programText(), "ab\r\n%SK");
}

TEST(FlNmTr, OptionsAndQuotes) {
    struct Row {
        const char* raw;
        const char* name;
        // -1 means that no layout was given, which differs from layout 0.
        int layout;
        bool autoStart;
    };
    // Outer blanks and quotes go first, then the options are taken from the end. " \"calc.txt*0#\"
    // " becomes calc.txt*0#, then "0#" gives layout 0 and "*" sets autoStart. A "#" counts only
    // after a digit, so "calc.txt#*" loses just its "*". In "'calc.txt'3#" the second quote isn't
    // at the end when quotes are removed, so it stays in the name.
    const Row rows[] = {
        {"calc.txt", "calc.txt", -1, false},
        {" \"calc.txt*0#\" ", "calc.txt", 0, true},
        {"'calc.txt3#'", "calc.txt", 3, false},
        {"'calc.txt'3#", "calc.txt'", 3, false},  // quotes go before the options are read
        {"calc.txt9#", "calc.txt", 0, false},  // not a layout digit: layout 0
        {"calc.txt#*", "calc.txt#", -1, true},
        {"#calc.txt", "#calc.txt", -1, false},
        {"a*b.txt", "a*b.txt", -1, false},
        {"\"\"", "\"\"", -1, false},  // two characters stay
        {"5#", "", 5, false},
        {"#", "#", -1, false},
    };
    for (const Row& r : rows) {
        const zevra::CleanFileName c = zevra::FlNmTr(QString::fromUtf8(r.raw));
        EXPECT_EQ(c.name, QString::fromUtf8(r.name)) << r.raw;
        EXPECT_EQ(c.layout, r.layout) << r.raw;
        EXPECT_EQ(c.autoStart, r.autoStart) << r.raw;
    }
}
