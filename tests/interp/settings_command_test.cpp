// The settings command "#", the program reset's restore of loaded values,
// and the configuration-file menu commands on the real window.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "calcwin/cursor_memory.h"
#include "common/cp932.h"
#include "calcwin/picture_canvas.h"
#include "settings/ini_file.h"
#include "calcwin/ini_menu.h"
#include "support/run_program.h"

using zevra::test::ProgramRunner;
using zevra::test::RunResult;
using namespace zevra;

namespace {

// Reads a setting in its text form, built from both the stored settings and the values in use.
// Colours therefore come back as hexadecimal: 255 reads as FF.
QString live(Interp& in, const QString& key) { return currentSettings(in.settings, in.set).text(key); }

// Finds the menu action by its object name. A failed ASSERT leaves only this helper, not the
// calling test, so a missing action is reported here and the test goes on without the trigger.
void trigger(FMain& w, const char* action) {
    QAction* a = w.findChild<QAction*>(QLatin1String(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}

// A window whose configuration file is a file of its own in a temporary
// folder, loaded as at start-up.
class IniWindow : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test works with a folder that
    // was not created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath("KRO.INI"); }
    // Opening with WriteOnly drops the old contents, so each call replaces the whole file. The
    // QFile closes when the function returns, which puts the bytes on disk before a following
    // load() reads them.
    void writeFile(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file. Use
    // QFile::exists where the difference matters.
    QByteArray readFile() {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Interp& in() { return runner.interp(); }
    // The path has to be set before the action is triggered, because the command reads whatever
    // iniPath names at that moment. Tests write the file first and then call this.
    void load() {
        in().settings.iniPath = path();
        trigger(runner.window(), "INIFNew");
    }
    // Declared before the runner and so destroyed after it: the folder still exists while the
    // window is being closed.
    QTemporaryDir dir;
    ProgramRunner runner;
};

}  // namespace

TEST(SettingCommand, NumericKeysTakeXWithTheirClampAndConfirmation) {
    struct Row {
        const char* program;
        QString key, value, lbl2;
    };
    // X stands before "#" and the key after it. Values beyond a limit are moved to it, as 0#OtCnt
    // to 1 and 50000#TxtEx to 30000. Some keys drop the sign first: -65280 becomes FF00, and
    // -70000 becomes 70000 and then 65530. The last row reads OtCnt only to show that the printer
    // font commands left its default of 500 alone.
    const Row rows[] = {
        {"750#OtCnt", "OtCnt", "750", "OtCnt = 750"},
        {"0#OtCnt", "OtCnt", "1", "OtCnt = 1"},
        {"50000#TxtEx", "TxtEx", "30000", "TxtEx = 30000"},
        {"20#ScrGX", "ScrGX", "10", "ScrGX = 10"},
        {"0.05#ScrGY", "ScrGY", "0.1", "ScrGY = 0.1"},
        {"255#TFClr", "TFClr", "FF", "TFClr = FF"},
        {"-65280#TBClr", "TBClr", "FF00", "TBClr = FF00"},
        {"16777215#PFClr", "PFClr", "FFFFFF", "PFClr = FFFFFF"},
        {"4096#PBClr", "PBClr", "1000", "PBClr = 1000"},
        {"1#PLClr", "PLClr", "1", "PLClr = 1"},
        {"14.5#TFnSz", "TFnSz", "14.5", "TFnSz = 14.5"},
        {"9#PFnSz", "PFnSz", "9", "PFnSz = 9"},
        {"1010#TFnOt", "TFnOt", "1010", "TFnOt = 1010"},
        {"1200#PFnOt", "PFnOt", "0", "PFnOt = 0"},
        {"0#PXYSz", "PXYSz", "1", "PXYSz = 1"},
        {"2000#PGrSz", "PGrSz", "1000", "PGrSz = 1000"},
        {"5#TmDfT", "TmDfT", "10", "TmDfT = 10"},
        {"-70000#TdDfT", "TdDfT", "65530", "TdDfT = 65530"},
        {"500.5#TwDfT", "TwDfT", "500", "TwDfT = 500"},
        {"0#XYPtM", "XYPtM", "1", "XYPtM = 1"},
        {"15#XYPtC", "XYPtC", "15", "XYPtC = 15"},
        {"7#HltCr", "HltCr", "1", "HltCr = HLT位置"},
        {"0#HltCr", "HltCr", "0", "HltCr = 制御しない"},
        {"0#EndCr", "EndCr", "0", "EndCr = 制御しない"},
        {"1#EndCr", "EndCr", "1", "EndCr = スタート位置"},
        {"5#EndCr", "EndCr", "2", "EndCr=終了位置"},
        {"1#KroRc", "KroRc", "1", "KroRc=1"},
        {"0#KroRc", "KroRc", "0", "KroRc=0"},
        {"0#PctrR", "PctrR", "0", "PctrR=0"},
        {"3#PctrR", "PctrR", "1", "PctrR=1"},
        // Keys without a confirmation of their own show the one before.
        {"750#OtCnt 1#PgStP", "PgStP", "1", "OtCnt = 750"},
        {"750#OtCnt 42#CrsJ3", "CrsJ3", "42", "OtCnt = 750"},
        {"750#OtCnt -4#CrsR9", "CrsR9", "-4", "OtCnt = 750"},
        {"2#PrFSE 1#PrFnt", "OtCnt", "500", "フォントを設定"},
    };
    for (const Row& r : rows) {
        // A new runner for each row keeps a setting, or a confirmation left in label 2, from
        // leaking into the next row.
        ProgramRunner runner;
        const RunResult res = runner.run(QString::fromUtf8(r.program));
        ASSERT_TRUE(res.report.isEmpty()) << r.program << ": " << res.report.toStdString();
        // The stored value and the confirmation are checked apart because they can differ: 7#HltCr
        // stores 1 but shows a phrase instead of the number.
        EXPECT_EQ(live(runner.interp(), r.key), r.value) << r.program;
        EXPECT_EQ(res.lbl2, r.lbl2) << r.program;
    }
}

TEST(SettingCommand, SettingsReachTheirUsers) {
    ProgramRunner runner;
    Interp& in = runner.interp();
    runner.run("750#OtCnt 42#CrsG3 255#PFClr 3#PrFSE 9#PrFnt");
    EXPECT_EQ(in.set.OtCnt, 750);
    // One command has to update two places, the setting itself and the register that holds the
    // step budget. Checking only the first would miss a budget that kept its old value.
    EXPECT_EQ(in.b.LReg[kro::kStepBudget], 750);
    EXPECT_EQ(runner.window().cursorMemories().entry('G', 3), 42);
    EXPECT_EQ(in.set.drawColour, 0xFFu);
    // Entry 0 and one entry for each of the lines 1..3; 9 is clamped to 3.
    ASSERT_EQ(in.settings.printFonts.size(), 4u);
    // The size assertion above ends the test if entry 3 does not exist, so this index stays within
    // the list.
    EXPECT_EQ(in.settings.printFonts[3].name, in.settings.live.text("TFnNm"));
    EXPECT_TRUE(in.settings.printFontsActive);

    runner.run("#CrsMv;G\r\n");
    EXPECT_EQ(runner.window().cursorMemories().CrsMv, QChar('G'));
    // The data box colour is taken before TFClr changes, so the later comparison shows that the
    // command recolours TFX only. 65280 is hexadecimal 00FF00, which is pure green.
    const QColor dataColour = runner.window().BxTxD()->palette().color(QPalette::Text);
    runner.run("65280#TFClr");
    EXPECT_EQ(runner.window().TFX()->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(runner.window().BxTxD()->palette().color(QPalette::Text), dataColour) << "the data box keeps its colour";

    // The timer intervals reach the timers.
    runner.run("250#TmDfT 5#TdDfT 70000#TwDfT");
    // 250 lies inside the limits and is kept, 5 is raised to 10 and 70000 is lowered to 65530.
    EXPECT_EQ(in.set.TmDfT, 250);
    EXPECT_EQ(in.set.TdDfT, 10);
    EXPECT_EQ(in.set.TwDfT, 65530);
}

TEST(SettingCommand, TextKeysTakeTheTextAfterTheKey) {
    // TmpDr needs a folder that really exists, because a path that cannot be used is replaced by
    // the program folder and reported.
    QTemporaryDir tmp;
    struct Row {
        const char* name;
        QString program;
        QString key, value, lbl2;
    };
    // The text comes in one of three forms: ";" takes everything up to the line end, "[" takes
    // everything up to "]", and J with a number takes a string memory. Blanks before the text are
    // dropped except for SndKy, while blanks inside it stay. An unknown letter for CrsMv falls
    // back to J.
    const Row rows[] = {
        {"line form", "#TxFDr;/data/txt\r\n", "TxFDr", "/data/txt", "TxFDr = /data/txt"},
        {"blanks before the form and the text", "#PrgDr  ;  /p q\r\n5", "PrgDr", "/p q", "PrgDr = /p q"},
        {"bracket form", "#DtFDr[/a b]", "DtFDr", "/a b", "DtFDr = /a b"},
        {"J form", "#DtBDrJ5", "DtBDr", "/from/j5", "DtBDr = /from/j5"},
        {"SndKy keeps spaces", "#SndKy;  ab\r\n", "SndKy", "  ab", "SndKy =   ab"},
        {"SndKy may be empty", "#SndKy;\r\n", "SndKy", "", "SndKy = "},
        {"TFnNm", "#TFnNm;Noto Sans\r\n", "TFnNm", "Noto Sans", "TFnNm = Noto Sans"},
        {"PFnNm", "#PFnNm[Mono]", "PFnNm", "Mono", "PFnNm = Mono"},
        {"CmSet", "#CmSet[1,2,3]", "CmSet", "1,2,3", "CmSet = 1,2,3"},
        {"CmCnt", "#CmCnt[d,500]", "CmCnt", "d,500", "CmCnt = d,500"},
        {"CmTxE", "#CmTxE[*E*]", "CmTxE", "*E*", "CmTxE = *E*"},
        {"CmHOf", "#CmHOf[*H*]", "CmHOf", "*H*", "CmHOf = *H*"},
        {"ATMCM", "#ATMCM[---]", "ATMCM", "---", "ATMCM = ---"},
        {"ATMDM", "#ATMDM[ATO1]", "ATMDM", "ATO1", "ATMDM = ATO1"},
        {"DBSet", "#DBSet[1,0,C]", "DBSet", "1,0,C", "DBSet = 1,0,C"},
        {"CmcBT", "#CmcBT[0123456789]", "CmcBT", "0123456789", "CmcBT = 0123456789"},
        {"MDtRc", "#MDtRc[N,0,80,D,RS,L,0,P]", "MDtRc", "N,0,80,D,RS,L,0,P", "MDtRc = N,0,80,D,RS,L,0,P"},
        {"CrsMv G", "#CrsMv;G\r\n", "CrsMv", "G", QStringLiteral("CrsMv = 行数(テキストの最前を基準)")},
        {"CrsMv R", "#CrsMv[R]", "CrsMv", "R", QStringLiteral("CrsMv = 列数(行の最前を基準)")},
        {"CrsMv other", "#CrsMv[x]", "CrsMv", "J", QStringLiteral("CrsMv = 字数(テキストの最前を基準)")},
        {"TmpDr", "#TmpDr;" + tmp.path() + "\r\n", "TmpDr", tmp.path(), "TmpDr = " + tmp.path()},
    };
    for (const Row& r : rows) {
        ProgramRunner runner;
        // Only the J form row reads this memory. It is filled before the run, so its contents must
        // survive the start of a run.
        runner.interp().b.JMem[5] = "/from/j5";
        const RunResult res = runner.run(r.program);
        ASSERT_TRUE(res.report.isEmpty()) << r.name << ": " << res.report.toStdString();
        EXPECT_EQ(live(runner.interp(), r.key), r.value) << r.name;
        EXPECT_EQ(res.lbl2, r.lbl2) << r.name;
    }
    ProgramRunner runner;
    // For ExctF the number in X picks the entry, here 3, instead of being the value.
    runner.run("3#ExctF;/bin/x %1\r\n");
    EXPECT_EQ(runner.interp().set.ExctF[3], "/bin/x %1");
    EXPECT_EQ(runner.window().label(2), "ExctF3=/bin/x %1");
    runner.run("#TmpDr;" + tmp.path() + "\r\n");
    // The folder in use ends in a slash, while the setting's text keeps the path as it was typed,
    // as the TmpDr row above shows. Code that joins file names relies on the slash form.
    EXPECT_EQ(runner.interp().set.TmpDr, tmp.path() + "/");
}

TEST(SettingCommand, BadValuesAreReportedAtTheirPosition) {
    struct Row {
        const char* program;
        QString report;
    };
    // ErPt counts from 1. In 16777216#TFClr the "#" is the ninth character, so the report says 9;
    // errors in the text after a key point further on. 16777216 is one more than FFFFFF, the
    // largest colour accepted. OtCnt moves 0 to its limit, but 3000000000 does not fit in 32 bits
    // and is reported instead. "#OtC" is too short to hold a key and is reported at the "#"
    // itself.
    const Row rows[] = {
        {"16777216#TFClr", QStringLiteral(" 16M色(0～FFFF) \r\nErPt=9  [EXE]")},
        {"-16777216#PLClr", QStringLiteral(" 16M色(0～FFFF) \r\nErPt=10  [EXE]")},
        {"20#XYPtM", QStringLiteral(" 位置表示の桁は15まで\r\nErPt=3  [EXE]")},
        {"3000000000#OtCnt", QStringLiteral(" #  範囲外   -2147483648 ≦ X ≦ 2147483647\r\nErPt=11  [EXE]")},
        {"1001#ExctF;C:\\a.exe\r\n", QStringLiteral(" #  範囲外   XN  0 ≦ N ≦ 1000\r\nErPt=10  [EXE]")},
        {"-1#ExctF;a\r\n", QStringLiteral(" #  範囲外   XN  0 ≦ N ≦ 1000\r\nErPt=8  [EXE]")},
        {"#Abcde;x", QStringLiteral(" #_\r\nErPt=7  [EXE]")},
        {"#otcnt", QStringLiteral(" #_\r\nErPt=6  [EXE]")},  // just after the key, within the text
        {"#TxFDr x", QStringLiteral(" #_\r\nErPt=8  [EXE]")},
        {"#TxFDr", QStringLiteral(" #_\r\nErPt=6  [EXE]")},
        {"#TxFDrJ30000", QStringLiteral(" #  範囲外   JX  0 ≦ X ≦ 22000\r\nErPt=12  [EXE]")},
        {"#TxFDrJ7", QStringLiteral(" #   J7 に文字列がない\r\nErPt=8  [EXE]")},
        {"#TxFDr;abc", QStringLiteral(" 改行がない\r\nErPt=10  [EXE]")},
        {"#TxFDr;\r\n", QStringLiteral(" 改行の前に文字がない\r\nErPt=8  [EXE]")},
        {"#TxFDr[abc", QStringLiteral(" ]がない\r\nErPt=10  [EXE]")},
        {"#TxFDr[a\r\nb]", QStringLiteral(" ]がない\r\nErPt=9  [EXE]")},
        {"#MDtRc[N,0]", QStringLiteral(" MDtRc コンマ(,) がない 2\r\nErPt=11  [EXE]")},
        {"#OtC", QStringLiteral(" #_\r\nErPt=1  [EXE]")},
    };
    for (const Row& r : rows) {
        const RunResult res = zevra::test::runProgram(QString::fromUtf8(r.program));
        EXPECT_EQ(res.report.toStdString(), r.report.toStdString()) << r.program;
    }
}

TEST(SettingCommand, UnwritableTemporaryFolderFallsBackToTheProgramFolder) {
    QTemporaryDir tmp;
    // An ordinary file stands where a folder is expected, so nothing can be created below it
    // whatever rights the user running the tests has.
    QFile plain(tmp.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ProgramRunner runner;
    const RunResult r = runner.run("#TmpDr;" + plain.fileName() + "\r\n");
    EXPECT_TRUE(r.report.startsWith(QStringLiteral(" TmpDr のパスが正しくないので規定値に変更"))) << r.report.toStdString();
    EXPECT_EQ(runner.interp().set.TmpDr, runner.interp().set.programFolder);
}

TEST_F(IniWindow, ProgramResetRestoresTheLoadedValues) {
    writeFile("[Main]\r\nOtCnt=700\r\nTxFDr=/loaded\r\nEndCr=1\r\nXYPtM=4\r\nTmDfT=300\r\n[Comment]\r\n");
    load();
    EXPECT_EQ(in().set.OtCnt, 700);
    EXPECT_EQ(in().set.TmDfT, 300);
    // The line end closes the text of TxFDr, so 1#PgStP on the next line runs as a command of its
    // own.
    runner.run("750#OtCnt 0#EndCr 9#XYPtM #TxFDr;/changed\r\n1#PgStP");
    EXPECT_EQ(in().set.OtCnt, 750);
    EXPECT_EQ(live(in(), "TxFDr"), "/changed");
    runner.run("120#TmDfT #CrsMv;G\r\n");
    // CrsMv is changed in the window directly, past the settings command, so the reset has to
    // restore the window's state as well as the stored settings. The file does not name CrsMv, so
    // the value to return to is the default J.
    runner.window().cursorMemories().CrsMv = QChar('R');  // as Alt+C would
    in().PgINI();
    EXPECT_EQ(runner.window().cursorMemories().CrsMv, QChar('J'));
    EXPECT_EQ(runner.window().LCrMv()->text(), QStringLiteral("字数"));
    EXPECT_EQ(runner.window().LPgMssg()->text(), QString()) << "the start-position mark follows PgStP";
    EXPECT_EQ(in().set.OtCnt, 700);
    EXPECT_EQ(in().set.TmDfT, 300);
    EXPECT_EQ(in().set.EndCr, 1);
    EXPECT_EQ(in().set.XYPtM, 4);
    EXPECT_EQ(in().set.PgStP, 0);
    EXPECT_EQ(live(in(), "TxFDr"), "/loaded");
    // The reset copies from the loaded values and must leave them as they are, or a second reset
    // would restore something else.
    EXPECT_EQ(in().settings.loaded.text("OtCnt"), "700");
}

TEST_F(IniWindow, ReloadAppliesTheFileAndReportsWhatWasWrong) {
    // Three cases in one file: OtCnt=0 is moved to its limit of 1, the unknown key Foo is noted in
    // text memory 0 without stopping the load, and colours are accepted both as plain hexadecimal
    // and with &H in front.
    writeFile("[Main]\r\nOtCnt=0\r\nFoo=1\r\n[Window]\r\nPBClr=FF\r\nTFClr=&HFF00\r\n");
    load();
    EXPECT_EQ(in().set.OtCnt, 1);
    EXPECT_EQ(in().set.pictureBack, 0xFFu);
    EXPECT_EQ(runner.window().TFX()->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(in().TxtM[0].text, QStringLiteral(" KRO.INI  Foo\r\n"));
    EXPECT_EQ(runner.window().label(2), QStringLiteral("INIファイルで初期化"));

    // Keys are accepted without a section heading. Reading stops at the bad colour, so TxtEx
    // before it is applied and OtCnt=900 after it is not. OtCnt reads 500 and not the 1 of the
    // previous load, so each load starts again from the defaults.
    writeFile("TxtEx=2000\r\nTFClr=GG\r\nOtCnt=900\r\n");
    load();
    EXPECT_EQ(in().set.TxtEx, 2000);
    EXPECT_EQ(in().set.OtCnt, 500) << "keys after a bad colour keep their defaults";
    EXPECT_EQ(in().TxtM[0].text, QStringLiteral(" カラーの設定文字が &, H, 0～9, A～F 以外　[GG]\r\n"));

    QFile::remove(path());
    load();
    EXPECT_TRUE(in().TxtM[0].text.startsWith(QStringLiteral(" KRO.INI がない  ") + path()))
        << "Ctrl+N without the file says so";
    EXPECT_FALSE(QFile::exists(path())) << "a missing file is not created";
}

TEST_F(IniWindow, WritingKeepsTheCommentAndHeadAndChangesOnlyOnRequest) {
    // The comment section mixes CP932 text with the raw bytes FF 01, so it has to come back byte
    // for byte. Decoding and encoding it again on the way could change it.
    const QByteArray comment = QByteArray("[Comment]\r\n") + toCp932(QStringLiteral("メモ")) + "\r\n\xFF\x01";
    writeFile("; head\r\n[Main]\r\nOtCnt=700\r\n" + comment);
    load();
    runner.run("750#OtCnt #TxFDr;/w\r\n");
    EXPECT_TRUE(readFile().contains("OtCnt=700")) << "a run never writes the file";
    // What the window's own keys changed is written too.
    runner.window().cursorMemories().entry('G', 4) = 17;
    runner.window().cursorMemories().CrsMv = QChar('R');

    trigger(runner.window(), "SetRc");
    EXPECT_EQ(runner.window().label(2), QStringLiteral("現在の設定をINIファイルに記録"));
    const QByteArray written = readFile();
    // Whatever stands before the first section is kept in front of the newly written settings, and
    // the comment section follows them after one blank line.
    EXPECT_TRUE(written.startsWith("; head\r\n[Main]\r\n"));
    EXPECT_TRUE(written.endsWith("\r\n\r\n" + comment));
    // The line ends around the text make the search match a whole line, so a longer key that ends
    // in the same letters cannot satisfy it.
    EXPECT_TRUE(written.contains("\r\nOtCnt=750\r\n"));
    EXPECT_TRUE(written.contains("\r\nTxFDr=/w\r\n"));
    EXPECT_TRUE(written.contains("\r\nCrsG4=17\r\n"));
    EXPECT_TRUE(written.contains("\r\nCrsMv=R\r\n"));
    // Round trip: the written settings, decoded and parsed over the defaults, must equal the
    // current ones. A setting that is left out or written in a form the parser does not accept
    // shows up here.
    const IniParse back = parseIni(fromCp932(splitIniFile(written).settings), in().settings.defaults);
    EXPECT_EQ(back.values.keys, currentSettings(in().settings, in().set).keys);
}

TEST_F(IniWindow, WritingIntoAFolderThatCannotBeMadeSaysSo) {
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The parent of this path is an ordinary file, so the folder can be neither found nor made.
    in().settings.iniPath = dir.filePath("plain/KRO.INI");
    trigger(runner.window(), "SetRc");
    EXPECT_EQ(runner.window().label(2), QStringLiteral("KRO.INI がない"));
    EXPECT_EQ(in().err.ErCd, 53);
    EXPECT_TRUE(in().TxtM[0].text.contains("ErrNmbr = 75")) << in().TxtM[0].text.toStdString();
}

TEST_F(IniWindow, DisplaysShowTheCurrentSettingsInTheFileForm) {
    runner.run("750#OtCnt");
    runner.window().cursorMemories().entry('J', 2) = 33;
    runner.window().FrmSz(0, false);
    trigger(runner.window(), "SetViewDtTxtBx");
    EXPECT_TRUE(runner.window().dataVisible());
    EXPECT_EQ(runner.window().WndSt(), 3);
    const QString data = runner.window().dataText();
    EXPECT_TRUE(data.startsWith("[Main]\r\n"));
    EXPECT_TRUE(data.contains("\r\nOtCnt=750\r\n"));
    EXPECT_TRUE(data.contains("\r\n[File]\r\n"));
    EXPECT_TRUE(data.contains("\r\nCrsJ2=33\r\n"));

    QStringList printed;
    QObject::connect(runner.window().BxPctrF(), &PictureCanvas::textPrinted,
                     [&](const QString& line) { printed << line; });
    // The first display left the window in state 3. Without this call that old 3 would satisfy the
    // check after the second display.
    runner.window().FrmSz(0, false);
    trigger(runner.window(), "SetViewPctrBx");
    EXPECT_FALSE(runner.window().dataVisible());
    EXPECT_EQ(runner.window().WndSt(), 3);
    EXPECT_EQ(runner.window().label(2), QStringLiteral("現在の設定を表示"));
    // Each entry must equal a whole printed line. OtCnt=750 has a line to itself, while PgStP,
    // HltCr and EndCr share one, with five spaces between them.
    for (const char* line : {"[Window]", "[Printer]", "[CrPtR]", "[Main]", "OtCnt=750", "[ExctF]"})
        EXPECT_TRUE(printed.contains(QLatin1String(line))) << line;
    EXPECT_TRUE(printed.contains(QStringLiteral("PgStP=0     HltCr=1     EndCr=2")));

    // Setting the flag by hand imitates a run in progress. Both commands then refuse, with
    // different messages: the display would also accept a run halted by code, but writing the file
    // needs the run to be over.
    in().run.PgON = 1;  // a run that is not halted
    trigger(runner.window(), "SetViewDtTxtBx");
    EXPECT_EQ(runner.window().label(2), QStringLiteral("プログラム終了かコード一時停止が必要"));
    trigger(runner.window(), "SetRc");
    EXPECT_EQ(runner.window().label(2), QStringLiteral("プログラムの終了が必要"));
    in().run.PgON = 0;
}

TEST_F(IniWindow, EditingOpensTheFileHereOrInTheEditor) {
    writeFile("[Main]\r\nINIEd=1\r\n");
    load();
    trigger(runner.window(), "INIF");
    EXPECT_EQ(runner.window().programText(), QStringLiteral("[Main]\r\nINIEd=1\r\n"));
    EXPECT_EQ(in().control.files.TxtFNm, path()) << "saving the text writes KRO.INI";
    EXPECT_EQ(runner.window().WndSt(), 4);

    writeFile("[Main]\r\nINIEd=0\r\nINIEP=\r\n");
    // The file is loaded again because INIF acts on the loaded INIEd and INIEP, not on what the
    // file says at that moment.
    load();
    trigger(runner.window(), "INIF");
    EXPECT_EQ(runner.window().label(2), QStringLiteral("エディターのパスがない"));

    writeFile("[Main]\r\nINIEd=0\r\nINIEP=/no/such/editor 2#\r\n");
    load();
    trigger(runner.window(), "INIF");
    // The message names the path without the trailing "2#", so the program name is cut from the
    // setting before it is looked up.
    EXPECT_EQ(runner.window().label(2), QStringLiteral("エディターが見つからない  /no/such/editor"));
    EXPECT_EQ(programOfSetting("xdg-open 2#"), "xdg-open");
    // Only a number followed by "#" at the end is removed. Other arguments stay part of the name,
    // blanks included.
    EXPECT_EQ(programOfSetting("my editor -n"), "my editor -n");
}
