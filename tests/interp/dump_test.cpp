// The memory dump "P*": kinds, range checks, the data-recording setting, the
// recorded text of every join mode, and the destinations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include "common/cp932.h"
#include "interp/destinations.h"
#include "interp/dump.h"
#include "interp/interp.h"
#include "interp/mdtrc.h"
#include "support/run_program.h"

using namespace zevra;
using zevra::test::ProgramRunner;
using zevra::test::runProgram;

namespace {
const QString kCRLF = QStringLiteral("\r\n");
// Only the tail of a report. The message before it differs from row to row and brings its own
// leading blank.
QString at(int pos) { return QStringLiteral("\r\nErPt=%1  [EXE]").arg(pos); }
QString sp(int n) { return QString(n, QChar(' ')); }

// KroDt without its last line, the run time "<seconds>[Sec]".
QString withoutRunTime(const QString& kroDt) {
    // The run time differs from run to run, so it is cut off to let the rest be compared exactly.
    // The character set has no line break, so the match can't reach back into the data lines. The
    // exponent signs allow for very short times such as 1E-05.
    static const QRegularExpression runTime(QStringLiteral("[0-9.E+-]+\\[Sec\\]\\r\\n$"));
    // Not fatal: if the line is missing, the text is returned unchanged and the caller's
    // comparison still runs.
    EXPECT_TRUE(runTime.match(kroDt).hasMatch()) << kroDt.toStdString();
    QString t = kroDt;
    t.remove(runTime);
    return t;
}

// A fraction, a negative number and a plain integer, so that the padding is tried with values of
// different lengths.
void setNs(Interp& in) {
    in.b.NMem[0] = 1.5;
    in.b.NMem[1] = -2;
    in.b.NMem[2] = 3;
}
}  // namespace

TEST(Dump, DefaultFormatOfThreeNMemories) {
    ProgramRunner runner;
    setNs(runner.interp());
    const auto r = runner.run("0P3*N");
    ASSERT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    // The last entry is the X printed at the end of the program. It is still 0, the first index,
    // so a dump doesn't use up or change X.
    EXPECT_EQ(r.printed, (QStringList{" N0 1.5", " N1 -2", " N2 3", "0"}));
    // Each item fills 40 columns: 6 for the label, then padding, the value and a closing blank (6
    // + 30 + 4 and 6 + 31 + 3). Two items make the full line of 80, and the third starts a new
    // one.
    const QString line1 = "   N0 " + sp(30) + "1.5 " + "   N1 " + sp(31) + "-2 ";
    // Checks the hand-made line itself, so that a miscount of blanks shows up here and not as a
    // puzzling difference below.
    ASSERT_EQ(line1.size(), 80);
    const QString line2 = "   N2 " + sp(32) + "3 ";
    EXPECT_EQ(withoutRunTime(runner.interp().run.KroDt), line1 + kCRLF + line2 + kCRLF);
    EXPECT_FALSE(runner.window().dataVisible());
    EXPECT_EQ(runner.interp().run.dataToFile, 0);
}

TEST(Dump, KindsShowTheirValues) {
    struct Row {
        const char* name;
        // The number before P is the first index and the one after it the count. Program
        // characters count from 1 and bytes from 0: in "5P1*t" character 5 is the "t" itself,
        // shown as 0074, and "3P3*S" takes three characters from the third on, "3*S".
        QString program;
        QStringList printed;  // the dump lines, then the final X
        // The empty default lets a row without special memories leave this out.
        std::function<void(Interp&)> prepare = {};
    } rows[] = {
        {"M integers", "5P2*M", {" M5 -7", " M6 0", "5"}, [](Interp& in) { in.b.MMem[5] = -7; }},
        {"top of the M array", "24000P1*M", {" M24000 3", "24000"}, [](Interp& in) { in.b.MMem[24000] = 3; }},
        {"host X memories", "1P1*x", {" x1 0.25", "1"}, [](Interp& in) { in.b.XMem[1] = 0.25; }},
        {"engine X memory as 20 hex digits", "1P1*X", {" X1 3FFF8000000000000000", "1"},
         [](Interp& in) {
             // The engine keeps its numbers as 80-bit extended values packed 10 bytes apart, so X1
             // starts at byte 10. memcpy copies just those 10 bytes, because a long double is
             // larger in memory through padding, and it needs no alignment. 1.0 is 3FFF
             // 8000000000000000, highest byte first.
             const long double one = 1.0L;
             std::memcpy(reinterpret_cast<uint8_t*>(in.b.DllXMem.data()) + 10, &one, 10);
         }},
        {"last engine register slot", "2000P1*F", {" F2000 00000000000000000000", "2000"}},
        {"J texts as they are", "7P1*J", {QStringLiteral(" J7 あいう"), "7"},
         [](Interp& in) { in.b.JMem[7] = QStringLiteral("あいう"); }},
        {"executable list", "3P1*A", {" A3 editor", "3"}, [](Interp& in) { in.set.ExctF[3] = "editor"; }},
        {"engine labels shown + 1", "0P2*L", {" L0 0", " L1 13", "0"}, [](Interp& in) { in.b.DllLblTbl[1] = 12; }},
        {"host labels with letter L", ":L2 2P1*l", {" L2 4", "2"}},
        {"engine control cells past the block read 0", "190P11*D",
         {" D190 0", " D191 0", " D192 0", " D193 0", " D194 0", " D195 0", " D196 0", " D197 0", " D198 0",
          " D199 0", " D200 0", "190"}},
        {"program characters as 4 hex digits", "1P2*t", {" t1 0031", " t2 0050", "1"}},
        {"last program character", "5P1*t", {" t5 0074", "5"}},
        {"last program byte", "107P1*T", {" T107 00", "107"}},
        {"program bytes", "0P1*T", {" T0 00", "0"}},
        {"program text part", "3P3*S", {"3*S", "3"}},
    };
    for (const Row& r : rows) {
        const auto res = runProgram(r.program, r.prepare);
        EXPECT_TRUE(res.report.isEmpty()) << r.name << ": " << res.report.toStdString();
        // The whole list is compared, so a line too many fails as well as a wrong one.
        EXPECT_EQ(res.printed, r.printed) << r.name;
    }
}

TEST(Dump, RangeErrors) {
    struct Row {
        const char* name;
        QString program;
        // The underscore stands where the wrong number is: before P for the first index, after P
        // for the count. "2051P1*N" already starts above 2050, while "2049P3*N" starts inside but
        // would reach 2051. For "*t" and "*S" the limit is the length of the program: "5P2*t" has
        // 5 characters, so a sixth can't be shown.
        QString report;
    } rows[] = {
        {"count 0", "0P0*N", QStringLiteral(" PX*N  1 ≦ X") + at(5)},
        {"negative first", "-1P1*M", QStringLiteral(" X P*M  0 ≦ X") + at(6)},
        {"past the end, N kind", "2049P3*N", QStringLiteral(" P_*  範囲外   NX  0 ≦ X ≦ 2050") + at(8)},
        {"past the end, M kind", "23999P3*M", QStringLiteral(" P_*M  範囲外") + at(9)},
        {"first above the limit, N kind", "2051P1*N", QStringLiteral(" _P *  範囲外   NX  0 ≦ X ≦ 2050") + at(8)},
        {"first above the limit, X kind", "1051P1*X", QStringLiteral(" _P *X  範囲外") + at(8)},
        {"count above the limit, J kind", "0P22002*J", QStringLiteral(" P_*  範囲外   JX  0 ≦ X ≦ 22000") + at(9)},
        {"host labels", "9999P3*l", QStringLiteral(" P_*  範囲外  :LX  0 ≦ X ≦ 10000") + at(8)},
        {"program characters from 0", "0P1*t", QStringLiteral(" _P*t  範囲外") + at(5)},
        {"program characters past the end", "5P2*t", QStringLiteral(" P_*t  範囲外") + at(5)},
        {"program text part too long", "1P9*S", QStringLiteral(" P_*S  範囲外") + at(5)},
        {"unknown kind", "0P1*q", " P_ _ _" + at(5)},
        {"no kind", "0P1*", " P_ _ _" + at(4)},
    };
    for (const Row& r : rows) EXPECT_EQ(runProgram(r.program).report, r.report) << r.name;
}

TEST(Dump, SettingErrorsAreReportedWithoutPosition) {
    struct Row {
        const char* name;
        // A setting needs eight fields. With fewer, the message ends in the number of fields
        // found; with eight, it ends in the number of the first wrong one. The column width and
        // the head length are measured against the line width, so 81 fails in a line of 80.
        QString setting;
        QString message;
    } rows[] = {
        {"seven fields", "MN,0,80,D,RS,L,0", QStringLiteral("MDtRc コンマ(,) がない 7")},
        {"one field", "MN", QStringLiteral("MDtRc コンマ(,) がない 1")},
        {"label mode", "X,0,80,D,RS,L,0,Z", QStringLiteral("MDtRc の設定が正しくない 1")},
        {"format", "MN,Q,80,D,RS,L,0,Z", QStringLiteral("MDtRc の設定が正しくない 2")},
        {"line width not a digit", "MN,0,w,D,RS,L,0,Z", QStringLiteral("MDtRc の設定が正しくない 3")},
        {"column wider than the line", "MN,0,80,81,RS,L,0,Z", QStringLiteral("MDtRc の設定が正しくない 4")},
        {"alignment", "MN,0,80,D,RR,L,0,Z", QStringLiteral("MDtRc の設定が正しくない 5")},
        {"join", "MN,0,80,D,RS,-,0,Z", QStringLiteral("MDtRc の設定が正しくない 6")},
        {"head longer than the line", "MN,0,80,D,RS,L,81,Z", QStringLiteral("MDtRc の設定が正しくない 7")},
        {"destination", "MN,0,80,D,RS,L,0,Q", QStringLiteral("MDtRc の設定が正しくない 8")},
    };
    for (const Row& r : rows) {
        const auto res = runProgram("0P1*N", [&r](Interp& in) { in.set.MDtRc = r.setting; });
        // The mistake lies in the setting and not at a place in the program, so the report ends
        // after the message and has no ErPt line.
        EXPECT_EQ(res.report, " " + r.message + kCRLF) << r.name;
    }
}

TEST(Dump, SettingParsing) {
    // Blanks before a field are skipped, and so is text after the last field's code: "MF rest"
    // gives MF.
    DataRecordParse p = parseMDtRc(" N,  TCC, 5000,D,LZ,#L,3,MF rest");
    ASSERT_TRUE(p.ok) << p.message.toStdString();
    EXPECT_EQ(p.format.labelMode, "N");
    EXPECT_EQ(p.format.valueFormat, "TCC");
    EXPECT_EQ(p.format.lineWidth, 1000);  // clamped
    // "D" is kept as 0 and isn't a usable width. The real width depends on what is dumped and is
    // chosen later.
    EXPECT_EQ(p.format.columnWidth, 0);
    EXPECT_EQ(p.format.join, "#L");
    EXPECT_EQ(p.format.headLength, 3);
    EXPECT_EQ(p.format.destination, "MF");
    p = parseMDtRc("0,0,2,10,RS,L,0,Z");
    EXPECT_TRUE(p.ok);  // the width is clamped to 10 first, so 10 fits
    // One more than the clamped line width of 10, so the fourth field fails although the third was
    // given as 2.
    p = parseMDtRc("0,0,2,11,RS,L,0,Z");
    ASSERT_FALSE(p.ok);
    EXPECT_EQ(p.field, 4) << p.message.toStdString();
    p = parseMDtRc("0,0,80x,12;,RS,L,3 ,Z");
    ASSERT_TRUE(p.ok) << p.message.toStdString();  // a number field needs only its first digit
    EXPECT_EQ(p.format.lineWidth, 80);
    EXPECT_EQ(p.format.columnWidth, 12);
    EXPECT_EQ(p.format.headLength, 3);
}

TEST(Dump, RecordedTextOfEachFormat) {
    struct Item {
        int index;
        QString value;
    };
    struct Row {
        const char* name;
        // The sixth field joins the items. "L" makes lines with a blank after each value, so zeros
        // fill one column less: 12 in 5 columns is "0012 ". "+" joins without blanks: 12, 3 and -4
        // give "0001200003-0004". "*" also drops the zeros at the very start, and "#" then puts
        // the head on a line of its own.
        QString setting;
        // Passed to the recorder separately, because the parsed format holds 0 for "D". The row
        // with the degree marks uses 40 in this way.
        int columnWidth;
        std::vector<Item> items;
        // Cutting goes on while the rest is longer than line width + 2, here 12: 15 characters
        // give 10 and 5, but 12 stay whole. After a head of 3 the head is subtracted in this test,
        // so a rest of 13 counts as 10 and stays whole, while 18 counts as 15 and is cut into 10
        // and 8.
        QString expected;  // KroDt after finish(), starting from "old\r\n"
    } rows[] = {
        {"comma format restarts with F1", "MN,C,30,10,RS,L,0,Z", 10, {{0, "5"}, {1, "-6"}},
         "F1\r\n   M0   5,   M1  -6 \r\n"},
        {"line flushed when the next column no longer fits", "N,0,20,10,RS,L,0,Z", 10,
         {{1, "1"}, {22, "2"}, {3, "3"}}, "old\r\n    1   1    22   2 \r\n    3   3 \r\n"},
        {"N label without its space for LS", "N,0,20,10,LS,L,0,Z", 10, {{7, "8"}}, "old\r\n       78 \r\n"},
        {"MN= with a comma after the label", "MN=,CC,40,12,RS,L,0,Z", 12, {{3, "4"}}, "F1\r\n   M3 = , 4 \r\n"},
        {"degree marks take 3 columns", "MN,D,80,D,RS,L,0,Z", 40, {{0, QStringLiteral("   12゜30′ 0.00000000″")}},
         "old\r\n   M0 " + sp(9) + QStringLiteral("   12゜30′ 0.00000000″") + " \r\n"},
        {"zeros and sign, one line", "0,0,10,5,LZ,+,0,Z", 5, {{0, "12"}, {1, "3"}, {2, "-4"}},
         "old\r\n0001200003-0004\r\n"},
        {"zeros one less in line mode", "0,0,20,5,LZ,L,0,Z", 5, {{0, "12"}, {1, "-4"}}, "old\r\n0012 -004 \r\n"},
        {"leading zeros removed", "0,0,10,5,LZ,*,0,Z", 5, {{0, "12"}, {1, "3"}}, "old\r\n1200003\r\n"},
        {"cut into lines, last piece up to width + 2", "0,0,10,5,LZ,+L,0,Z", 5, {{0, "12"}, {1, "3"}, {2, "5"}},
         "old\r\n0001200003\r\n00005\r\n"},
        {"last piece of 12 stays whole", "0,0,10,4,LZ,+L,0,Z", 4, {{0, "1"}, {1, "2"}, {2, "3"}},
         "old\r\n000100020003\r\n"},
        {"zeros removed then cut", "0,0,10,5,LZ,*L,0,Z", 5, {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}},
         "old\r\n1000020000\r\n300004\r\n"},
        {"head line then one line", "0,0,10,5,LZ,#,3,Z", 5, {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}},
         "old\r\n100\r\n002000030000400005\r\n"},
        {"head line then cut, stop test less the head", "0,0,10,5,LZ,#L,3,Z", 5,
         {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}}, "old\r\n100\r\n0020000300004\r\n"},
        {"head line then cut into pieces", "0,0,10,5,LZ,#L,3,Z", 5,
         {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}}, "old\r\n100\r\n0020000300\r\n00400005\r\n"},
        {"no head: the whole text is cut", "0,0,10,5,LZ,#L,0,Z", 5,
         {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"}, {4, "5"}}, "old\r\n1000020000\r\n30000400005\r\n"},
        {"LZ works as LS for TC", "0,TC,20,8,LZ,L,0,Z", 8, {{0, "-1"}}, "F1\r\n     -1 \r\n"},
    };
    for (const Row& r : rows) {
        const DataRecordParse p = parseMDtRc(r.setting);
        ASSERT_TRUE(p.ok) << r.name << ": " << p.message.toStdString();
        // The old line shows the difference between the formats: most rows append after it, while
        // the comma formats and TC drop it and start with "F1".
        QString kroDt = "old\r\n";
        DataRecorder rec(p.format, r.columnWidth, kroDt);
        for (const Item& it : r.items) rec.add("M", it.index, it.value, true);
        // The line still being filled reaches the text only here, so the comparison has to come
        // after it.
        rec.finish();
        EXPECT_EQ(kroDt, r.expected) << r.name;
    }
}

TEST(Dump, LaterDumpsAppendAndCommaFormatsStartAfresh) {
    ProgramRunner runner;
    setNs(runner.interp());
    // The column width is a minimum: "1.5" with its closing blank takes 4 characters in a column
    // of 3 and isn't cut.
    runner.interp().set.MDtRc = "0,0,80,3,RS,L,0,Z";
    runner.run("0P1*N 1P1*N");
    const QStringList lines = runner.interp().run.KroDt.split(kCRLF);
    // Two dumps in one run give two data lines and two time lines. The text ends with a line
    // break, so split() adds an empty fifth part.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "1.5 ");
    EXPECT_TRUE(lines[1].endsWith("[Sec]"));
    EXPECT_EQ(lines[2], "-2 ");

    runner.interp().set.MDtRc = "0,C,80,3,RS,L,0,Z";
    runner.run("0P1*N 1P1*N");
    // The second dump of the same run has thrown away the first, so the text starts with the value
    // of N1.
    EXPECT_TRUE(runner.interp().run.KroDt.startsWith("F1\r\n-2 \r\n"));
}

TEST(Dump, Destinations) {
    ProgramRunner runner;
    Interp& in = runner.interp();
    setNs(in);
    in.set.MDtRc = "0,0,80,4,RS,L,0,M";
    auto r = runner.run("0P2*N");
    EXPECT_EQ(in.TxtM[1].text, in.run.KroDt);
    EXPECT_EQ(in.TxtM[1].name, "M1Dt.TXT");
    EXPECT_EQ(r.lbl2, QStringLiteral("TxtM１にメモリデータを記録  M1Dt.TXT"));
    EXPECT_EQ(in.run.dataToFile, 1);

    in.set.MDtRc = "0,C,80,4,RS,L,0,M+";
    // Kept before the next dump, because appending is proved by the old text followed by the new.
    const QString before = in.TxtM[1].text;
    r = runner.run("2P1*N");
    // mid(4) skips "F1\r\n". The recorded text starts with this header, but it isn't repeated when
    // the data goes behind text that is already there.
    EXPECT_EQ(in.TxtM[1].text, before + in.run.KroDt.mid(4));
    EXPECT_EQ(r.lbl2, QStringLiteral("TxtM１にメモリデータを追記"));

    in.set.MDtRc = "0,0,80,4,RS,L,0,T";
    r = runner.run("0P1*N");
    EXPECT_EQ(runner.window().dataText(), in.run.KroDt);
    EXPECT_EQ(r.lbl2, QStringLiteral("DtTxtBx にメモリデータを記録"));
    in.set.MDtRc = "0,0,80,4,RS,L,0,T+";
    // The text from the "T" run is still shown, so "T+" must leave it in place and add to it.
    const QString shown = runner.window().dataText();
    runner.run("1P1*N");
    EXPECT_EQ(runner.window().dataText(), shown + in.run.KroDt);

    in.set.MDtRc = "0,0,80,4,RS,L,0,P";
    r = runner.run("0P1*N");
    EXPECT_TRUE(r.printed.contains(" 1.5")) << r.printed.join("|").toStdString();
    EXPECT_FALSE(runner.window().dataVisible());

    in.set.MDtRc = "0,0,80,4,RS,L,0,0";
    // Planted so that the empty text below can't simply be left over from an earlier state.
    in.run.KroDt = "kept";
    runner.run("0P1*N");
    EXPECT_TRUE(in.run.KroDt.isEmpty());  // a new run empties it and "0" records nothing
}

TEST(Dump, SavesToTheTemporaryFolderInTheCodePage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramRunner runner;
    Interp& in = runner.interp();
    // Ends with the separator, since the file name is joined to it directly, as the message
    // compared below shows.
    in.set.TmpDr = dir.path() + "/";
    in.set.MDtRc = "0,0,80,10,RS,L,0,F";
    in.b.JMem[0] = QStringLiteral("データ");
    QFile old(dir.filePath("MmDtTmp.TXT"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the new data, so a save that didn't empty the file first would leave some of it
    // at the end.
    old.write("an older and much longer content that must not survive");
    // Closed before the run, so that the old bytes are really on disk and this handle can't write
    // later.
    old.close();
    const auto r = runner.run("0P1*J");
    ASSERT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    QFile f(dir.filePath("MmDtTmp.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares raw bytes, which checks the code page of the Japanese text and that line breaks
    // aren't changed on writing.
    EXPECT_EQ(f.readAll(), toCp932(in.run.KroDt));
    EXPECT_EQ(r.lbl2, in.set.TmpDr + QStringLiteral("MmDtTmp.TXTにメモリデータを保存"));
    EXPECT_EQ(in.run.dataToFile, 0);
    // The dump must leave no helper or backup file beside its own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"MmDtTmp.TXT"});

    // A folder that isn't there is no program error: the run ends without a report and only the
    // message tells of it.
    in.set.TmpDr = dir.path() + "/missing/";
    const auto missing = runner.run("0P1*J");
    EXPECT_TRUE(missing.report.isEmpty());
    EXPECT_EQ(missing.lbl2, QStringLiteral("ファイルが見つからない"));
}

TEST(Dump, FullMArrayRunsToItsEnd) {
    ProgramRunner runner;
    runner.interp().set.MDtRc = "0,0,1000,D,RS,L,0,Z";
    // Index 0 to 24000 makes 24001 items, the whole array, so the range check must accept a last
    // index equal to the limit.
    const auto r = runner.run("0P24001*M");
    ASSERT_TRUE(r.report.isEmpty()) << r.report.toStdString();
    // 50 items of 20 columns per line of 1000, then the run time line.
    EXPECT_EQ(runner.interp().run.KroDt.count(kCRLF), 24001 / 50 + 1 + 1);
}

TEST(DataMenu, SendsTheDataOfTheLastRun) {
    ProgramRunner runner;
    Interp& in = runner.interp();
    // Nothing has been recorded yet, so the menu command shows a message instead of sending an
    // empty text.
    DtClpBRc_Click(in);
    EXPECT_EQ(runner.window().label(2), QStringLiteral("データがない"));

    in.b.NMem[0] = 8;
    runner.run("0P1*N");
    // The menu commands take the text kept from the last run and need no new dump, so both can
    // send the same data one after the other.
    DtClpBRc_Click(in);
    EXPECT_EQ(runner.window().label(2), QStringLiteral("クリップボードにデータを記録"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), in.run.KroDt);
    DtDTxtBoxRc_Click(in);
    EXPECT_EQ(runner.window().dataText(), in.run.KroDt);
    EXPECT_TRUE(runner.window().dataVisible());
    // The handlers must not leave the busy flag set when they return.
    EXPECT_FALSE(in.run.TrBsy);
}
