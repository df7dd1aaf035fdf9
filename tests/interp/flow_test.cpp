// Labels, jumps, calls, returns, counting loops, comparisons and "U".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <functional>
#include <utility>

#include "interp/interp.h"
#include "support/run_program.h"

using zevra::Interp;
using zevra::test::ProgramRunner;
using zevra::test::runProgram;

namespace {

// NaN is unequal to everything, itself included, so it cannot clash with a real expected number,
// but it has to be recognised with isnan and not with ==.
constexpr double kAny = NAN;  // register not checked

// The constructor's defaults let a row stop after the last value it checks. A row that expects a
// report but leaves both registers open still has to write kAny, kAny, because the arguments are
// positional.
struct Case {
    Case(const char* n, QString p, double x = kAny, double y = kAny, QString r = {},
         std::function<void(Interp&)> prep = {})
        : name(n), program(std::move(p)), X(x), Y(y), report(std::move(r)), prepare(std::move(prep)) {}
    const char* name;
    QString program;
    double X, Y;
    QString report;  // empty: the run must end without a report
    std::function<void(Interp&)> prepare;
};

// The checks are non-fatal, so the rows after a failing one still run. The report is compared even
// when the row gives none, which makes an unexpected report fail the row.
void check(const Case& c) {
    const auto r = runProgram(c.program, c.prepare);
    SCOPED_TRACE(std::string(c.name) + ": " + c.program.left(80).toStdString());
    EXPECT_EQ(r.report.toStdString(), c.report.toStdString());
    if (!std::isnan(c.X)) {
        EXPECT_EQ(r.X, c.X);
    }
    if (!std::isnan(c.Y)) {
        EXPECT_EQ(r.Y, c.Y);
    }
}

// pos is the zero-based offset in the program at which the error was raised, often just past the
// last character taken: "G5" without its label gives 2, and "1 :L10001 2" gives 9, the offset
// after the last digit.
QString at(int pos) { return QStringLiteral("\r\nErPt=%1  [EXE]").arg(pos); }
const QString kLabelRange = QStringLiteral("  範囲外  :LX  0 ≦ X ≦ 10000");

}  // namespace

// A new number moves the old X to Y, so the pair shows which code ran: "1 G5 2 :L5 3" leaves 3 and
// 1, while a Y of 2 would mean that the jumped-over part had run. An E in front of a label keeps
// the run from falling into the code there.
TEST(Flow, JumpsCallsAndLabels) {
    // Indirect targets are rounded half to even before the label is looked up: N3 = 2.5 goes to
    // label 2, N3 = 3.5 to label 4. Two rows bracket the depth limit: ":L1 C1" calls itself
    // without end and is reported, while the row with 99 counts its calls in M1, stops calling
    // when the counter meets X, and unwinds through R with X still 99.
    const Case cases[] = {
        {"jump passes over code", "1 G5 2 :L5 3", 3, 1},
        {"terminator skipped by a jump", "1 G5 :L5E 4", 4, 1},
        {"terminator executed in passing", "1 :L5E 4", 1},
        {"later definition replaces earlier", "G5 :L5 1 E :L5 2", 2},
        {"call returns after the call command", "C7 4 E :L7 9 R", 4, 9},
        {"nested calls", "C1 5 E :L1 C2 R :L2 7 R", 5, 7},
        {"end command right after a call", "C1E :L1 6 R", 6},
        {"indirect jump rounds half to even down", "GN3 E :L2 8 E :L4 9", 8, kAny, {},
         [](Interp& in) { in.b.NMem[3] = 2.5; }},
        {"indirect jump rounds half to even up", "GN3 E :L2 8 E :L4 9", 9, kAny, {},
         [](Interp& in) { in.b.NMem[3] = 3.5; }},
        {"indirect call through M", "CM7 E :L3 6 R", 6, kAny, {},
         [](Interp& in) { in.b.MMem[7] = 3; }},
        {"indirect jump through X", "GX2 E :L1 4", 4, kAny, {},
         [](Interp& in) { in.b.XMem[2] = 1; }},
        {"percent before G does nothing", "%G5 1 :L5 2", 2},
        {"12:30 defines label 0", "G0 5 E 12:30 7", 7},
        {"colon pair executes as nothing", "3 :: 4", 4},
        {"label in a comment is not defined", "G5 ;:L5\r\n", kAny, kAny,
         QStringLiteral(" ジャンプ先( :L_ )がない") + at(2)},
        {"label after a comment line is defined", "G5 ; :L4\r\n:L5 3", 3},
        {"label after :: is not defined", ":: :L5 G5", kAny, kAny,
         QStringLiteral(" ジャンプ先( :L_ )がない") + at(9)},
        {"G10001", "G10001", kAny, kAny, " G" + kLabelRange + at(6)},
        {"C10001", "C10001", kAny, kAny, " C" + kLabelRange + at(6)},
        {"negative indirect target", "GN1", kAny, kAny, " G" + kLabelRange + at(3),
         [](Interp& in) { in.b.NMem[1] = -1; }},
        {"label above 10000 in the table", "1 :L10001 2", kAny, kAny, " " + kLabelRange + at(9)},
        {"missing jump target", "G5", kAny, kAny, QStringLiteral(" ジャンプ先( :L_ )がない") + at(2)},
        {"missing call target", "C5", kAny, kAny, QStringLiteral(" コール先( :L_ )がない") + at(2)},
        {"G without target", "Gx", kAny, kAny, " G_" + at(1)},
        {"C at the end", "1 C", kAny, kAny, " C_" + at(3)},
        {"indirect letter without digit", "GNx", kAny, kAny, " G_ _" + at(2)},
        {"indirect M index range", "GM20051", kAny, kAny,
         QStringLiteral("   範囲外   MX  0 ≦ X ≦ 20050") + at(7)},
        {"indirect N index range", "CN2051", kAny, kAny,
         QStringLiteral("   範囲外   NX  0 ≦ X ≦ 2050") + at(6)},
        {"indirect X index range", "GX1051", kAny, kAny,
         QStringLiteral("   範囲外   XN  0 ≦ N ≦ 1050") + at(6)},
        {"return without call", "1 R", kAny, kAny, QStringLiteral(" Return先がない") + at(3)},
        {":L without digit", "1 :Lx", kAny, kAny, " :L_" + at(4)},
        {"99 nested calls and the top level", "99 C1 E :L1 LM1I_ C1 _ R", 99},
        {"101 nested calls", ":L1 C1", kAny, kAny, QStringLiteral(" Callは 100重 まで") + at(6)},
    };
    for (const Case& c : cases) check(c);
}

TEST(Flow, LoopsAndComparisons) {
    const auto m5 = [](int v) { return [v](Interp& in) { in.b.MMem[5] = v; }; };
    // Z puts zero on the left of the comparison and z puts the memory there: "2 zNM5<_" reads N9
    // through M5 = 9 and runs the block because 1.5 < 2. Y tells whether a block ran: "3 LM5I_ 7 _
    // 8" leaves Y = 7 if it did and 3 if it was skipped. With a digit as exit, a false condition
    // skips ten characters, so "1 Z=1 234567890 5" drops the space and nine digits and goes on at
    // 5.
    const Case cases[] = {
        // The 10 characters after the exit digit are " G1 234567".
        {"loop runs to its target then skips ten", "4 :L1 LM5I1 G1 234567 9", 9, 4},
        {"counter at target skips the block", "3 LM5I_ 7 _ 8", 8, 3, {}, m5(3)},
        {"counter off target runs the block", "3 LM5I_ 7 _ 8", 8, 7, {}, m5(0)},
        {"zero less than X runs the block", "5 Z<_ 1 _ 2", 2, 1},
        {"zero not less than X skips it", "-5 Z<_ 1 _ 2", 2, -5},
        {"equal", "0 Z=_ 7 _ 2", 2, 7},
        {"double equal is equal", "0 Z==_ 7 _ 2", 2, 7},
        {"less or equal", "0 Z<=_ 7 _ 2", 2, 7},
        {"strictly less", "0 Z<_ 7 _ 2", 2, 0},
        {"greater", "-1 Z>_ 7 _ 2", 2, 7},
        {"greater or equal", "0 Z>=_ 7 _ 2", 2, 7},
        {"not greater", "1 Z>_ 7 _ 2", 2, 1},
        {"digit exit skips ten characters", "1 Z=1 234567890 5", 5, 1},
        {"true condition passes the exit digit", "0 Z=1 3 E 234567 5", 3},
        {"z against M", "3 zM5=_ 7 _ 2", 2, 7, {}, m5(3)},
        {"z against M, false", "4 zM5=_ 7 _ 2", 2, 4, {}, m5(3)},
        {"z against N indirect", "2 zNM5<_ 7 _ 2", 2, 7, {},
         [](Interp& in) { in.b.MMem[5] = 9; in.b.NMem[9] = 1.5; }},
        {"L_", "L", kAny, kAny, " L_" + at(1)},
        {"L with bad kind", "LQ", kAny, kAny, " L_" + at(1)},
        {"L kind without address", "LM", kAny, kAny, " LM_" + at(2)},
        {"L indirect without digit", "LMNx", kAny, kAny, " LMN_" + at(3)},
        {"L bad step quotes the first digit", "LM52Q1", kAny, kAny, " LM5_" + at(4)},
        {"L bad step, indirect", "LMN3Q1", kAny, kAny, " LMN3_" + at(4)},
        {"L bad exit", "LM5I0", kAny, kAny, QStringLiteral(" LM5I_  (1～9, _)") + at(4)},
        {"L block end missing", "LM5I_ 1", kAny, kAny,
         QStringLiteral(" LM5I_   文字列の最後を示す _ がない") + at(5)},
        {"Z bad relation", "Zx", kAny, kAny, " Z_" + at(1)},
        {"z bad kind", "zQ", kAny, kAny, " z_" + at(1)},
        {"z bad relation after address", "zM5x", kAny, kAny, " zM5_" + at(3)},
        {"z indirect without digit", "zMX=", kAny, kAny, " zMX_" + at(3)},
        {"Z bad exit", "Z<0", kAny, kAny, QStringLiteral(" Z<_  (1～9, _)") + at(2)},
        {"Z bad exit after <=", "Z<=x", kAny, kAny, QStringLiteral(" Z<=_  (1～9, _)") + at(3)},
        {"Z block end missing when false", "1 Z=_ 2", kAny, kAny,
         QStringLiteral(" Z=_   文字列の最後を示す _ がない") + at(5)},
        {"Z block end not needed when true", "0 Z=_ 2", 2},
    };
    for (const Case& c : cases) check(c);
}

TEST(Flow, LoopCountersChangeMemories) {
    ProgramRunner runner;
    Interp& in = runner.interp();
    in.b.MMem[5] = 0;
    in.b.MMem[9] = 5;
    auto r = runner.run("4 :L1 LMM9I1 G1 234567 9");  // counter M5 through M9
    EXPECT_EQ(r.report, QString());
    EXPECT_EQ(in.b.MMem[5], 4);

    // The * step adds cell 0, here N0. Halves are exact in binary, so N1 goes 0, 0.5, 1, 1.5, 2
    // and meets X = 2 exactly; the loop could not rely on that with a step such as 0.1.
    in.b.NMem[0] = 0.5;
    in.b.NMem[1] = 0;
    r = runner.run("2 :L1 LN1*_ G1 _");
    EXPECT_EQ(r.report, QString());
    EXPECT_EQ(in.b.NMem[1], 2);

    in.b.XMem[7] = 5;
    r = runner.run("2 :L1 LX7D_ G1 _");
    EXPECT_EQ(r.report, QString());
    EXPECT_EQ(in.b.XMem[7], 2);

    // M0 is the largest signed 32-bit integer, so adding it to M3 = 1 overflows. M3 must still be
    // 1 afterwards: a faulting step may not store anything.
    in.b.MMem[0] = 2147483647;
    in.b.MMem[3] = 1;
    r = runner.run("5 LM3*_ _");
    EXPECT_TRUE(r.report.contains("ErrNmbr = 6")) << r.report.toStdString();
    EXPECT_EQ(in.b.MMem[3], 1);

    // Outside the memory's array the loop is a run-time fault, never a stray write.
    for (const QString& text : {QStringLiteral("LN2051I_ _"), QStringLiteral("LM99999999999I_ _"),
                               QStringLiteral("zXN3=_ _")}) {
        // Needed by the third text, where zXN3 takes its X index from N3, so the index is -2. The
        // other two lie above the array: 2051 is one past the last N index, and 99999999999 does
        // not even fit 32 bits.
        in.b.NMem[3] = -2;
        r = runner.run(text);
        EXPECT_TRUE(r.report.contains("ErrNmbr = 9")) << text.toStdString();
    }
}

TEST(Flow, DataReadStoresNumbersAfterALabel) {
    ProgramRunner runner;
    Interp& in = runner.interp();
    // U takes the label number from X, so 4 selects :L4, and 0M2 asks for M0 to M2. The comma, the
    // comment and the line break merely separate the numbers. E ends the run before the data could
    // be executed as commands.
    auto r = runner.run("4 U0M2 E :L4 10, -20; comment\r\n 30");
    EXPECT_EQ(r.report, QString());
    EXPECT_EQ(in.b.MMem[0], 10);
    EXPECT_EQ(in.b.MMem[1], -20);
    EXPECT_EQ(in.b.MMem[2], 30);

    r = runner.run("1 U0N1 E :L1 1.5");  // "1.5" is two numbers
    EXPECT_EQ(r.report, QString());
    EXPECT_EQ(in.b.NMem[0], 1);
    EXPECT_EQ(in.b.NMem[1], 0.5);

    in.b.NMem[0] = 3;
    in.b.NMem[1] = 4;
    r = runner.run("2 U0m1 E :L2 7 8");  // the range comes from N0 and N1
    EXPECT_EQ(r.report, QString());
    EXPECT_EQ(in.b.MMem[3], 7);
    EXPECT_EQ(in.b.MMem[4], 8);

    // M2 still holds 30 from the first run, so it is cleared here to show that the reversed range
    // 5 to 2 leaves it alone.
    in.b.MMem[2] = 0;
    r = runner.run("1 U5M2 E :L1 9 8");  // first above last: one value
    EXPECT_EQ(r.report, QString());
    EXPECT_EQ(in.b.MMem[5], 9);
    EXPECT_EQ(in.b.MMem[2], 0);

    // The lower-case x reads both bounds from N0, which is still 3 from the assignment above, so
    // this run depends on that line and fills X3.
    r = runner.run("3 U0x0 E :L3 +6");
    EXPECT_EQ(r.report, QString());
    EXPECT_EQ(in.b.XMem[3], 6);
}

TEST(Flow, DataReadErrors) {
    // The offset shows how far U got. A bad label is reported right after U ("3 U0M1" gives 3), a
    // bad kind after the last index has been read (6), and too little data at the command again
    // (6). A malformed number is reported inside the data: the lone + stands at offset 15 and
    // gives 16.
    const Case cases[] = {
        {"X index range", "4 U0X1100 E :L4 1", kAny, kAny,
         QStringLiteral(" U  範囲外   XN  0 ≦ N ≦ 1050") + at(9)},
        {"label number range", "10001 U0M1", kAny, kAny, " U" + kLabelRange + at(7)},
        {"negative label number", "-1 U0M1", kAny, kAny, " U" + kLabelRange + at(4)},
        {"label not defined", "3 U0M1", kAny, kAny, " U  Lbl" + at(3)},
        {"label at the end of the text", "4 U0M1 :L4", kAny, kAny, " U  Lbl" + at(3)},
        {"bad memory kind, reported at the last index", "4 U0Q1 E :L4 1", kAny, kAny,
         " U__" + at(6)},
        {"bad memory kind without a last index", "4 U0Q\r\n:L4 1", kAny, kAny,
         QStringLiteral(" 数字でない") + at(6)},
        {"M index range", "4 U0M20051 E :L4 1", kAny, kAny,
         QStringLiteral(" U  範囲外   MX  0 ≦ X ≦ 20050") + at(10)},
        {"N index of a lower-case kind", "4 U0n2051 E :L4 1", kAny, kAny,
         QStringLiteral(" U  範囲外   NX  0 ≦ X ≦ 2050") + at(9)},
        {"M range taken from N", "4 U0m0 E :L4 1", kAny, kAny,
         QStringLiteral(" U  範囲外   MX  0 ≦ X ≦ 20050") + at(6),
         [](Interp& in) { in.b.NMem[0] = 30000; }},
        {"data runs out", "4 U0M5 E :L4 1 2", kAny, kAny,
         QStringLiteral(" U  テキストの最後を超えている") + at(6)},
        {"data in a comment does not count", "4 U0M1 E :L4 1 ;2", kAny, kAny,
         QStringLiteral(" U  テキストの最後を超えている") + at(6)},
        {"sign without digits in the data", "4 U0M1 E :L4 1 + 2", kAny, kAny,
         QStringLiteral(" 数字でない") + at(16)},
        {"end command for the first index", "4 U E :L4 1", kAny, kAny,
         QStringLiteral(" 数字でない") + at(5)},
    };
    for (const Case& c : cases) check(c);
}

TEST(Flow, EndlessLoopYieldsAndStopsFromOutside) {
    ProgramRunner runner;
    Interp& in = runner.interp();
    runner.window().setProgramText(":L3 5 G3");
    in.startCommand(false);
    QElapsedTimer guard;
    guard.start();
    // The program does not end by itself, so the test drives the event loop on its own. The run
    // advances inside processEvents and has to hand control back; the ten-second guard ends the
    // wait if the counters do not grow far enough.
    while (in.run.FXPGC1 + in.run.FXPGC2 < 50000 && guard.elapsed() < 10000)
        QCoreApplication::processEvents();
    ASSERT_EQ(in.run.PgON, 1);
    EXPECT_EQ(in.b.X(), 5);
    in.PgOfTr();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(in.run.PgON, 0);
    EXPECT_TRUE(runner.window().label(3).startsWith("PgOFF (VB)  "));
}

TEST(Flow, LargeAndHostileTexts) {
    QString labels = "G10000";
    for (int n = 0; n <= 10000; ++n) labels += " :L" + QString::number(n);
    EXPECT_EQ(runProgram(labels + " 7").X, 7);

    // The 20000 definitions before the last one lead to 1 and E, so X = 2 proves that the jump
    // took the last.
    QString duplicates = "G5";
    for (int n = 0; n < 20000; ++n) duplicates += " :L5 1 E";
    EXPECT_EQ(runProgram(duplicates + " :L5 2").X, 2);

    const QString mega(1 << 20, QChar('x'));
    EXPECT_EQ(runProgram("G1 " + mega + " :L1 3").X, 3);
    EXPECT_EQ(runProgram("1 Z=_" + mega + "_ 5").X, 5);
    EXPECT_EQ(runProgram("1 Z=_" + mega).report,
              QStringLiteral(" Z=_   文字列の最後を示す _ がない") + at(5));
    // The digits start at offset 4, hence 4 + 1048576: the whole number is read before it is
    // reported as out of range.
    EXPECT_EQ(runProgram("1 :L" + QString(1 << 20, QChar('9'))).report,
              " " + kLabelRange + at(4 + (1 << 20)));
    // As data the same digits are read into a double, whose limit is near 1.8E308, so here the
    // result is an overflow fault instead of a range report.
    EXPECT_TRUE(runProgram("1 U0N0 E :L1 " + QString(1 << 20, QChar('9')))
                    .report.contains("ErrNmbr = 6"));
}
