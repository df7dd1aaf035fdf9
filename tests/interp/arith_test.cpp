// Operators with precedence, "=", brackets and their reports.
#include <gtest/gtest.h>

#include "interp/interp.h"
#include "support/run_program.h"

using zevra::test::ProgramRunner;
using zevra::test::runProgram;

namespace {

// Expected registers after the run: x is the double result, lx its 32-bit integer companion, which
// can differ from x by rounding or by being left behind.
struct ArithCase {
    const char* name;
    const char* program;
    double x;
    int32_t lx;
};

// Halves go to the even neighbour, so 2.5 gives LX 2 but 3.5 gives 4. In "5*1E10=" neither 1E10
// nor the product fits 32 bits, so LX still holds the 5 of the first literal.
TEST(Arith, PrecedenceBracketsAndEquals) {
    const ArithCase cases[] = {
        {"product before sum", "2+3*4=", 14, 14},
        {"two products summed", "2*3+4*5=", 26, 26},
        {"bracket first", "(2+3)*4=", 20, 20},
        {"saved X is the left operand after a bracket", "2*(3+4)=", 14, 14},
        {"square and round brackets mix", "[2+3)*(1+1]=", 10, 10},
        {"nested brackets", "((1+2)*(3+4))=", 21, 21},
        {"subtraction is left to right", "1- 2- 3=", -4, -4},
        {"division is left to right", "8/2/2=", 2, 2},
        {"subtraction of a literal needs a blank", "3- 5=", -2, -2},
        {"chained products", "2*3*4=", 24, 24},
        {"equals rounds LX halves to even (2.5)", "10/4=", 2.5, 2},
        {"equals rounds LX halves to even (3.5)", "7/2=", 3.5, 4},
        {"negative halves to even", "-5/2=", -2.5, -2},
        {"LX kept when X leaves 32 bits", "5*1E10=", 5E10, 5},
        {"a sum pending inside a product", "2+3*4- 1=", 13, 13},
        {"a bracket inside a pending sum", "10-(2*3)=", 4, 4},
    };
    // The report is checked first because a failed run also leaves values in X and LX. Exact
    // comparison works since every expected result has an exact double.
    for (const ArithCase& c : cases) {
        const auto r = runProgram(c.program);
        EXPECT_TRUE(r.report.isEmpty()) << c.name << ": " << r.report.toStdString();
        EXPECT_EQ(r.X, c.x) << c.name;
        EXPECT_EQ(r.LX, c.lx) << c.name;
    }
}

// Without "=" the sum is not carried out: X holds the newest literal, SX the left operand and
// Ch4PM the waiting operator. The same runner then runs again, and 7 shows that the earlier "3+"
// did not leak into the new run.
TEST(Arith, PendingSumWaitsForEquals) {
    ProgramRunner runner;
    auto r = runner.run("3+4");
    EXPECT_EQ(r.X, 4);
    EXPECT_EQ(runner.interp().b.SX(), 3);
    EXPECT_EQ(runner.interp().run.Ch4PM, u'+');
    r = runner.run("3+4=");
    EXPECT_EQ(r.X, 7);
    EXPECT_EQ(runner.interp().run.Ch4PM, u'T');  // done
    // A literal right after "-" is negative: "3-5" is two literals.
    r = runner.run("3-5");
    // The second literal moves the first from X to Y and nothing is subtracted, whereas "3- 5="
    // gives -2.
    EXPECT_EQ(r.X, -5);
    EXPECT_EQ(r.Y, 3);
}

// Tests both sides of the limit: 50 nested brackets still evaluate, and the 51st opener is
// reported at its own position, before any closer is read.
TEST(Arith, BracketDepth) {
    const QString fifty = QString(50, '(') + "1" + QString(50, ')');
    EXPECT_EQ(runProgram(fifty).X, 1);
    EXPECT_EQ(runProgram(QString(51, '(')).report,
              QStringLiteral(" カッコは 50重 まで\r\nErPt=51  [EXE]"));
}

struct ArithErrorCase {
    const char* name;
    const char* program;
    QString report;
    double x, y;  // unchanged by the failing command
};

// A division is carried out only when the next operator, closing bracket or "=" arrives, so ErPt
// names that character, counted from 1: in "1/0*2" it is 4, the "*". The operands stay in X and Y.
// The overflow rows exceed the double range of about 1.8E308, and their report carries an error
// number instead of a position.
TEST(Arith, Reports) {
    const QString overflow = QStringLiteral("オーバーフロー\r\nErrNmbr = 6\r\n");
    const ArithErrorCase cases[] = {
        {"division by zero at equals", "10 / 0=", QStringLiteral(" ÷0\r\nErPt=7  [EXE]"), 0, 10},
        {"division by zero at the next operator", "1/0*2",
         QStringLiteral(" ÷0\r\nErPt=4  [EXE]"), 0, 1},
        {"division by zero at a closing bracket", "(1/0)",
         QStringLiteral(" ÷0\r\nErPt=5  [EXE]"), 0, 1},
        {"closing bracket without an opener", ")",
         QStringLiteral(" [ or (  がない\r\nErPt=1  [EXE]"), 0.1, 0},
        {"one closer too many", "(1)]", QStringLiteral(" [ or (  がない\r\nErPt=4  [EXE]"), 1,
         0.1},
        {"product overflows", "1E308*10=", overflow, 10, 1E308},
        {"sum overflows", "1E308+1E308=", overflow, 1E308, 1E308},
    };
    for (const ArithErrorCase& c : cases) {
        const auto r = runProgram(c.program);
        EXPECT_EQ(r.report, c.report) << c.name;
        EXPECT_EQ(r.X, c.x) << c.name;
        EXPECT_EQ(r.Y, c.y) << c.name;
    }
}

}  // namespace
