// Commands met again in a loop are carried out from what was read the first
// time: a use that meets an error or a fault reports it exactly as reading
// the characters would, leaving the same registers and memories, and an edit
// during a halt is what runs afterwards.
#include <gtest/gtest.h>

#include "interp/interp.h"
#include "support/run_program.h"

using zevra::test::ProgramRunner;
using zevra::test::faultReport;
using zevra::test::runProgram;

namespace {

struct RepeatCase {
    const char* name;
    const char* program;  // the command that fails ran once before without a fault
    QString report;
    double x, y;
    int memory;      // the M memory to look at after the report
    int32_t value;   // its value
};

TEST(RepeatedCommands, FailOnALaterPassAsOnTheFirst) {
    const QString mRange = QStringLiteral(" MNX  範囲外   MX  0 ≦ X ≦ 20050\r\n");
    const QString xRange = QStringLiteral(" MNX  範囲外   XN  0 ≦ N ≦ 1050\r\n");
    const QString noClose = QStringLiteral("   文字列の最後を示す _ がない\r\n");
    const RepeatCase cases[] = {
        {"indirect M address leaves the range", "0 m1 :L1 5 mM1 20051 m1 G1", mRange + "ErPt=14  [EXE]", 5,
         20051, 1, 20051},
        {"indirect M address turns negative", "0 m1 :L1 5 mM1 -3 m1 G1", faultReport(9), 5, -3, 1, -3},
        {"M sum leaves 32 bits", "2147483646 m2 :L1 1 mi2 G1", faultReport(6), 1, 1, 2, 2147483647},
        {"indirect N address leaves the range", "0 n1 :L1 5 xN1 1051 n1 G1", xRange + "ErPt=14  [EXE]", 5,
         1051, 0, 0},
        {"comparison index leaves the array", "0 m1 :L1 zMM1=_ _ 99999 m1 G1", faultReport(9), 99999, 0, 1,
         99999},
        {"comparison skip finds no closing blank command", "0 m1 :L1 MI1 1 zM1=_ G1",
         " zM1=_" + noClose + "ErPt=20  [EXE]", 1, 1, 1, 2},
        {"loop counter leaves 32 bits", "2147483646 m1 0 :L1 LM1I_ G1 _", faultReport(6), 0, 2147483646, 1,
         2147483647},
        {"loop skip finds no closing blank command", "4 m1 5 :L1 LM1I_ G1",
         " LM1I_" + noClose + "ErPt=16  [EXE]", 5, 4, 1, 5},
        {"loop index through N leaves the array", "0 n1 :L1 0 LMN1I_ _ 30000 n1 G1", faultReport(9), 0, 30000,
         0, 0},
        {"calls nest too deep", "1 m1 :L1 C1", QStringLiteral(" Callは 100重 まで\r\nErPt=11  [EXE]"), 1, 0.1, 1,
         1},
        {"division by zero", "2 m1 :L1 6 / M1 = MD1 G1", QStringLiteral(" ÷0\r\nErPt=17  [EXE]"), 0, 6, 1, 0},
        {"reciprocal of zero", "2 m1 :L1 M1 d MD1 G1", QStringLiteral(" 1÷0\r\nErPt=13  [EXE]"), 0, 1, 1, 0},
        {"product overflows", "1E100 x1 :L1 X1 * X1 = x1 G1", faultReport(6), 1e100 * 1e100, 1e100 * 1e100, 1, 0},
        {"square overflows", "1E100 x1 :L1 X1 D x1 G1", faultReport(6), 1e100 * 1e100, 1e100 * 1e100, 1, 0},
        {"pending sum overflows at the equals sign", "4E307 x1 :L1 X1 + X1 = x1 G1", faultReport(6), 4e307 * 4,
         4e307 * 4, 1, 0},
        {"pending sum overflows at the next sign", "1 m1 4E307 x1 :L1 X1 + X1 * 1 - 0 = x1 G1", faultReport(6),
         4e307 * 4, 4e307 * 4, 1, 1},
    };
    for (const RepeatCase& c : cases) {
        ProgramRunner runner;
        const auto r = runner.run(c.program);
        EXPECT_EQ(r.report, c.report) << c.name;
        EXPECT_EQ(r.X, c.x) << c.name;
        EXPECT_EQ(r.Y, c.y) << c.name;
        EXPECT_EQ(runner.interp().b.MMem[static_cast<size_t>(c.memory)], c.value) << c.name;
    }
}

struct EditCase {
    const char* name;
    const char* before;  // halts 1 + resumes times, its commands run by then
    int resumes;
    const char* after;   // the same length, the same positions say something else
    bool haltsAgain;
    double x;
    int32_t m1;
};

TEST(RepeatedCommands, EditDuringCodeHaltRunsTheEditedCommands) {
    const EditCase cases[] = {
        {"comparison's relation", "0 m1 :L1 MI1 M1, 5 zM1<_ G1 _", 1, "0 m1 :L1 MI1 M1, 5 zM1>_ G1 _", false, 5,
         2},
        {"loop's step", "0 m1 :L1 M1, 9 LM1I_ G1 _", 1, "0 m1 :L1 M1, 9 LM1D_ G1 _", true, 0, 0},
        {"jump's label", "0 m1 :L1 MI1 M1, G1 :L2 7", 1, "0 m1 :L1 MI1 M1, G2 :L2 7", false, 7, 2},
        {"blanks before the next command", "1 m1, 2  3 m1", 0, "1 m1,  2 3 m1", false, 3, 3},
    };
    for (const EditCase& c : cases) {
        ProgramRunner runner;
        auto r = runner.run(c.before, true);
        ASSERT_TRUE(r.halted) << c.name;
        for (int k = 0; k < c.resumes; ++k) {
            r = runner.resume(true);
            ASSERT_TRUE(r.halted) << c.name;
        }
        runner.window().setProgramText(c.after);
        r = runner.resume(true);
        EXPECT_TRUE(r.report.isEmpty()) << c.name << ": " << r.report.toStdString();
        EXPECT_EQ(r.halted, c.haltsAgain) << c.name;
        EXPECT_EQ(r.X, c.x) << c.name;
        EXPECT_EQ(runner.interp().b.MMem[1], c.m1) << c.name;
        if (r.halted) runner.interp().PgOfTr();
    }
}

}  // namespace
