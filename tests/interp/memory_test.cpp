// Number literals, and the memory commands: recall and store forms,
// sub-commands, indirect addresses, and their syntax, range and fault reports.
#include <gtest/gtest.h>

#include "interp/interp.h"
#include "support/run_program.h"

using zevra::test::ProgramRunner;
using zevra::test::faultReport;
using zevra::test::runProgram;

namespace {

// A program and the registers it must leave behind. A test states all three, so a command that
// wrongly pushes Y or changes LX shows up even if X is right.
struct MemoryCase {
    const char* name;
    const char* program;
    double x, y;
    int32_t lx;
};

// Each program runs without a report and leaves X, Y and LX as given.
template <size_t N>
void expectRuns(const MemoryCase (&cases)[N]) {
    // Each program gets its own run, and failures do not stop the loop, so one broken command does
    // not hide the others. Values are compared exactly.
    for (const MemoryCase& c : cases) {
        const auto r = runProgram(c.program);
        EXPECT_TRUE(r.report.isEmpty()) << c.name << ": " << r.report.toStdString();
        EXPECT_EQ(r.X, c.x) << c.name;
        EXPECT_EQ(r.Y, c.y) << c.name;
        EXPECT_EQ(r.LX, c.lx) << c.name;
    }
}

// A capital first letter pushes X into Y even in a sub-command, a small one does not: after "2 n1
// 5 Ni1" Y is 5, whereas "1 n1 3 9 ni1" leaves Y at 3. With an indirect address the inner memory
// names the target: in "6 n2 1 n6 5 NiN2 N6", N2 holds 6, so 5 is added to N6 and gives 6.
TEST(Memory, RecallStoreAndSubCommands) {
    const MemoryCase cases[] = {
        {"M recall pushes Y and sets LX", "5 m3 M3", 5, 5, 5},
        {"m stores LX, not X", "5.7 m3 0 M3", 5, 0, 5},
        {"N store and recall keep the fraction", "2.25 n4 0 N4", 2.25, 0, 0},
        {"X memories are their own store", "1.5 x4 2.5 n4 X4", 1.5, 2.5, 2},
        {"point ends the address digits", "5 m3 M3.5", 5.5, 5, 0},
        {"nC swaps X and N, Y the old X", "1.5 n7 4 nC7 N7", 4, 1.5, 4},
        {"xC swaps X and the X memory", "2 x5 7 xC5 X5", 7, 2, 7},
        {"mC swaps LX and M, X follows LX", "3 m1 8 mC1", 3, 8, 3},
        {"mC stored the old LX", "3 m1 8 mC1 M1", 8, 3, 8},
        {"NC only pushes Y", "1 n5 2 NC5", 2, 2, 2},
        {"Ni adds X and pushes Y", "2 n1 5 Ni1", 5, 5, 5},
        {"Ni result", "2 n1 5 Ni1 N1", 7, 5, 5},
        {"ni adds without a push", "1 n1 3 9 ni1", 9, 3, 9},
        {"nd subtracts X", "10 n1 3 nd1 N1", 7, 3, 3},
        {"xi and xd", "4 x2 1 xi2 3 xd2 X2", 2, 3, 3},
        {"nI and ND count, no push", "4 n1 9 nI1 nI1 ND1", 9, 4, 9},
        {"count result", "4 n1 nI1 nI1 ND1 N1", 5, 4, 4},
        {"mi adds LX", "10 m1 3 mi1 M1", 13, 3, 13},
        {"Md subtracts LX and pushes Y", "10 m1 3 Md1 M1", 7, 3, 7},
        {"MI and mD count", "7 m2 MI2 MI2 mD2 M2", 8, 7, 8},
        {"indirect through N", "7 n3 42 nN3 N7", 42, 42, 42},
        {"indirect through M", "5 m0 9 xM0 X5", 9, 9, 9},
        {"indirect through X", "3 x0 11 mX0 M3", 11, 11, 11},
        {"indirect N rounds halves to even (2.5 -> 2)", "2.5 n3 9 mN3 M2", 9, 9, 9},
        {"indirect N rounds halves to even (3.5 -> 4)", "3.5 n3 9 mN3 M4", 9, 9, 9},
        {"sub-command with an indirect address", "6 n2 1 n6 5 NiN2 N6", 6, 5, 5},
        {"highest addresses", "1 m20050 2 n2050 3 x1050 M20050 N2050 X1050", 3, 2, 1},
        {"E after the address ends the run", "4 n2 N2E 7", 4, 4, 4},
    };
    expectRuns(cases);
}

// A Y of 0.1 is the X a run starts with, pushed by the first literal, and LX starts at 0. A
// fraction such as .25 is added to X by value, so -3 becomes -2.75, and LX follows the fraction
// alone, giving 0. The hexadecimal hFFFFFFFF is taken into LX as a bit pattern, -1, while the
// decimal 2147483648 leaves LX as it was.
TEST(Literals, DecimalHexadecimalAndBinary) {
    const MemoryCase cases[] = {
        {"exponent", "1.5E3", 1500, 0.1, 1500},
        {"E before a digit is an exponent", "7E5", 700000, 0.1, 700000},
        {"E before anything else ends the run", "7E 5", 7, 0.1, 7},
        {"largest accepted value", "1.79E308", 1.79E308, 0.1, 0},
        {"smallest accepted value", "2.23E-308", 2.23E-308, 0.1, 0},
        {"a minus before a digit is a literal", "3-5", -5, 3, -5},
        {"conversion stops at a second point", "1.2.3", 1.2, 0.1, 1},
        {"LX keeps its value outside 32 bits", "5 2147483648", 2147483648.0, 5, 5},
        {"lowest 32-bit LX", "-2147483648", -2147483648.0, 0.1, INT32_MIN},
        {"fraction added to X", "3 .25", 3.25, 3, 0},
        {"fraction added to a negative X", "-3 .25", -2.75, -3, 0},
        {"point without a digit only pushes Y", "5 .", 5, 5, 5},
        {"hexadecimal", "hFF", 255, 0.1, 255},
        {"hexadecimal 32-bit pattern", "hFFFFFFFF", 4294967295.0, 0.1, -1},
        {"hexadecimal 2^32 gives LX 0", "7 h100000000", 4294967296.0, 7, 0},
        {"hexadecimal above 2^32 keeps LX", "7 h100000001", 4294967297.0, 7, 7},
        {"binary", "b101", 5, 0.1, 5},
        {"binary without digits is 0", "7 b", 0, 7, 0},
    };
    expectRuns(cases);
}

// The report is the full expected text, message and position together; registers are left to
// FailedCommandChangesNothingButTheRecallPush.
struct MemoryErrorCase {
    const char* name;
    const char* program;
    QString report;
};

TEST(Memory, SyntaxRangeAndFaultReports) {
    // Each message ends with a line break because the rows append the position. The limits are
    // inclusive: RecallStoreAndSubCommands uses 20050, 2050 and 1050, and the rows here go one
    // higher.
    const QString mRange = QStringLiteral(" MNX  範囲外   MX  0 ≦ X ≦ 20050\r\n");
    const QString nRange = QStringLiteral(" MNX  範囲外   NX  0 ≦ X ≦ 2050\r\n");
    const QString xRange = QStringLiteral(" MNX  範囲外   XN  0 ≦ N ≦ 1050\r\n");
    // A range error points to the last character read for the address, so "M20051" gives 6, and
    // "M1E5" gives 4 because the exponent belongs to the number. The argument of faultReport is
    // not a position: sums that overflow pass 6 whatever the length of the program. In the last
    // row the first ni1 already fails, since 1E308 + 1E308 is beyond a double.
    const MemoryErrorCase cases[] = {
        {"letter at the end", "M", " M_\r\nErPt=1  [EXE]"},
        {"letter and a non-address", "5 nq", " n_\r\nErPt=3  [EXE]"},
        {"indirect letter without digits", "MN", " MN_\r\nErPt=2  [EXE]"},
        {"sub-command without an address", "Xi x", " Xi_\r\nErPt=2  [EXE]"},
        {"sub-command, indirect letter, no digits", "miNa", " miN_\r\nErPt=3  [EXE]"},
        {"M above its range", "M20051", mRange + "ErPt=6  [EXE]"},
        {"N above its range", "1 n2051", nRange + "ErPt=7  [EXE]"},
        {"X above its range", "X1051", xRange + "ErPt=5  [EXE]"},
        {"exponent in the address", "M1E5", mRange + "ErPt=4  [EXE]"},
        {"indirect index checked against its own memory", "MN2051", nRange + "ErPt=6  [EXE]"},
        {"indirect value checked against the command's memory", "30000 n1 XN1",
         xRange + "ErPt=12  [EXE]"},
        {"negative address from indirection", "-1 n1 MN1", faultReport(9)},
        {"M sum leaves 32 bits", "2147483647 m1 MI1", faultReport(6)},
        {"M difference leaves 32 bits", "-2147483648 m1 1 md1", faultReport(6)},
        {"N sum overflows", "1E308 n1 ni1 ni1", faultReport(6)},
    };
    for (const MemoryErrorCase& c : cases)
        EXPECT_EQ(runProgram(c.program).report, c.report) << c.name;
}

// Range errors point to the end of the number, but the two malformed ones point to the letter:
// "7E+" gives 2, the E, and "hff" gives 1, the h. The nearest accepted values, 1.79E308 and
// 2.23E-308, are in DecimalHexadecimalAndBinary.
TEST(Literals, Reports) {
    const QString range = QStringLiteral(" E    範囲外   2.23×10^-308 ≦ x ≦ 1.79×10^+308\r\n");
    const MemoryErrorCase cases[] = {
        {"mantissa above 1.79 at E308", "1.8E308", range + "ErPt=7  [EXE]"},
        {"mantissa below 2.23 at E-308", "2.2E-308", range + "ErPt=8  [EXE]"},
        {"signed exponent without digits", "7E+", QStringLiteral(" E+_,  E-_\r\nErPt=2  [EXE]")},
        {"lower-case hexadecimal digits", "hff", QStringLiteral(" h_\r\nErPt=1  [EXE]")},
    };
    for (const MemoryErrorCase& c : cases)
        EXPECT_EQ(runProgram(c.program).report, c.report) << c.name;
}

TEST(Memory, FailedCommandChangesNothingButTheRecallPush) {
    // A refused address: the recall form has pushed Y, X and the memory are
    // unchanged.
    auto r = runProgram("7 8 M20051");
    // Before the recall X is 8 and Y is 7. Y = 8 below therefore proves the push, and X = 8 that
    // nothing was recalled.
    EXPECT_EQ(r.X, 8);
    EXPECT_EQ(r.Y, 8);
    // A syntax error does not push.
    r = runProgram("7 8 MN");
    // Y is still the 7 pushed out by the 8, so the syntax is checked before the push.
    EXPECT_EQ(r.Y, 7);
    // An overflowing sum leaves the memory as it was.
    ProgramRunner runner;
    // A runner is kept here because the memory must be read after the run has failed.
    runner.run("1E308 n1 ni1 ni1");
    EXPECT_EQ(runner.interp().b.NMem[1], 1E308);
    EXPECT_EQ(runner.interp().b.X(), 1E308);
}

TEST(Memory, ValuesSurviveFromRunToRun) {
    ProgramRunner runner;
    runner.run("12.5 n9 6 m9 x9");
    // The three recalls push one another along: after X9 the registers hold only the values of X9
    // and M9, both 6. The 12.5 from N9 has dropped out, which is why it is read from the memory
    // itself below.
    const auto r = runner.run("N9 M9 X9");
    EXPECT_EQ(r.X, 6);
    EXPECT_EQ(r.Y, 6);
    EXPECT_EQ(runner.interp().b.NMem[9], 12.5);
}

}  // namespace
