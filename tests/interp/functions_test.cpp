// Function letters, rounding, the split of X, the hyperbolic functions, the
// binary text and the date command.
#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>

#include "interp/functions.h"
#include "interp/interp.h"
#include "support/run_program.h"

using zevra::test::ProgramRunner;
using zevra::test::faultReport;
using zevra::test::runProgram;

namespace {

// The default tolerance lets a row end after x. The name is used in the failure messages and has
// no influence on the run.
struct FunctionCase {
    const char* name;
    const char* program;
    double x;
    double tolerance = 0;  // 0: equal to the last bits
};

// Asserts here report the same source line whichever row fails, so the messages carry the row's
// name and program. They are non-fatal, and the remaining rows still run.
void expectCases(std::initializer_list<FunctionCase> cases) {
    for (const FunctionCase& c : cases) {
        const auto r = runProgram(c.program);
        EXPECT_TRUE(r.report.isEmpty()) << c.name << ": " << r.report.toStdString();
        // EXPECT_DOUBLE_EQ accepts a distance of four units in the last place, so it scales with
        // the value. A tolerance is an absolute distance instead; the sine, cosine and tangent
        // rows in degrees use it.
        if (c.tolerance == 0)
            EXPECT_DOUBLE_EQ(r.X, c.x) << c.name << " (" << c.program << ")";
        else
            EXPECT_NEAR(r.X, c.x, c.tolerance) << c.name << " (" << c.program << ")";
    }
}

// The letters treat fractions differently: A rounds 2.5 to 2 and gives 100, B cuts 3.9 to 3 and
// gives 8, and ! cuts 5.9 to 5 and gives 120. In the power rows a first command stores the
// exponent: "3 n5 2^N5" puts 3 in N5 and then computes 2^3. For "2^NE 5" X stays 2, because E ends
// the run before the power or the 5.
TEST(Functions, ArithmeticLetters) {
    expectCases({
        {"absolute value", "-3|", 3},
        {"negation", "3~", -3},
        {"square", "3D", 9},
        {"reciprocal", "4d", 0.25},
        {"square root", "4r", 2},
        {"ten to X", "3A", 1000},
        {"ten to X rounds halves to even", "2.5A", 100},
        {"ten to a negative X", "-2A", 0.01},
        {"two to X truncated", "3.9B", 8},
        {"B takes a following f", "10Bf", 1024},
        {"e", "e", 2.7182818284590455},
        {"pi", "p", 3.141592653589793},
        {"I truncates toward zero", "-2.7I", -2},
        {"fraction", "2.75F", 0.75},
        {"fraction of a negative", "-2.25F", -0.25},
        {"fraction rounded to 9 decimals", "1.1234567891234Fq", 0.123456789},
        {"F takes a following f", "2.5Ff", 0.5},
        {"factorial", "5!", 120},
        {"factorial truncates first", "5.9!", 120},
        {"zero factorial", "0!", 1},
        {"largest factorial is finite", "170!", 7.257415615308004e306},
        {"power", "2^3", 8},
        {"power takes the absolute base", "-2^3", 8},
        {"negative exponent", "2^-1", 0.5},
        {"signed exponent", "4^+0.5", 2},
        {"exponent from N", "3 n5 2^N5", 8},
        {"exponent from X memory", "2 x1 3^X1", 9},
        {"exponent from M", "3 m2 2^M2", 8},
        {"E in place of the exponent index ends the run", "2^NE 5", 2},
    });
}

// Arc functions and logarithms are expected with 15 digits. For "1as" that is 1.5707963267949,
// while the unrounded 1.5707963267948966 would lie outside the four units allowed. The guard of tg
// replaces a huge value by 0: the plain tangent of 1.5707 is about 10381.
TEST(Functions, TrigonometryAndLogarithms) {
    expectCases({
        {"sine in degrees", "30sd", 0.5, 1e-15},
        {"cosine in degrees", "60cd", 0.5, 1e-15},
        {"tangent in degrees", "45td", 1, 1e-15},
        {"sine in radians", "0s", 0},
        {"guarded tangent near pi/2 is 0", "1.5707tg", 0},
        {"guarded tangent elsewhere", "1tg", std::tan(1.0)},
        {"arctangent", "1at", 0.785398163397448},
        {"arctangent in degrees", "1atd", 45},
        {"arcsine", "0.5as", 0.523598775598299},
        {"arcsine of 1", "1as", 1.5707963267949},
        {"arcsine of -1 in degrees", "-1asd", -90},
        {"arccosine", "0.5ac", 1.0471975511966},
        {"arccosine of a negative", "-0.5ac", 2.0943951023932},
        {"arccosine of 0", "0ac", 1.5707963267949},
        {"arccosine of -1", "-1ac", 3.14159265358979},
        {"arccosine of 1", "1ac", 0},
        {"decimal logarithm", "100la", 2},
        {"l at the very end is decimal", "1000l", 3},
        {"binary logarithm", "8lb", 3},
        {"natural logarithm", "1le", 0},
        {"natural logarithm rounded to 15 digits", "2le", 0.693147180559945},
    });
}

// The character after Q or q belongs to the command whatever it is. That is why "5Qx" does not run
// x, and why "5.5Q 1" loses the space but still reads the 1 as a new number. A row with a letter
// works in the same way: qA keeps ten digits, and 1234.56789 has nine, so it is unchanged.
TEST(Functions, SignificantDigitRounding) {
    expectCases({
        {"Q to 3 digits", "3.14159Q3", 3.14},
        {"Q halves to even", "2.5Q1", 2},
        {"Q halves to even upward", "3.5Q1", 4},
        {"q halves away from zero", "2.5q1", 3},
        {"q negative halves away", "-2.5q1", -3},
        {"Q on large values", "123456Q2", 120000},
        {"Q on small values", "0.000123456Q3", 0.000123},
        {"letters A..E give 10..14 digits", "1234.56789qA", 1234.56789},
        {"other characters are taken and do nothing", "5Qx", 5},
        {"0 digits do nothing", "5.5Q0", 5.5},
        {"at the end of the text nothing happens", "5.5Q", 5.5},
        {"a space is taken and nothing happens", "5.5Q 1", 1},
    });
}

TEST(Functions, Split) {
    struct SplitCase {
        const char* name;
        const char* program;
        double x;
        int32_t lx;
    };
    // A split leaves the exponent in X and the leading digits in LX; >A, >B and >C read the parts
    // back. For 1234567890123 the first nine digits are 123456789 and the next nine are 0123
    // filled up with zeros, 012300000, so >B gives 12300000. 9.999999999999995 rounds up to 10, so
    // the digits become 100000000 and the exponent 1. In "12.3 ~ >X" the sign change reaches X but
    // not LX, which still holds 12.
    const SplitCase cases[] = {
        {"single split of a 32-bit value", "123456.7 >", 5, 123457},
        {"leading part", "123456.7 > >A", 123457, 123457},
        {"exponent at least 0 for small values", "0.5 > >C", 0, 0},
        {"forced split exponent", "1.5E20 >>", 20, 150000000},
        {"leading nine digits", "1.5E20 >> >A", 150000000, 150000000},
        {"following digits", "1234567890123 >> >B", 12300000, 12300000},
        {"large values split without >>", "-1.5E20 > >A", -150000000, -150000000},
        {"exponent read back", "1.5E20 >> >C", 20, 20},
        {"carry into the exponent", "9.999999999999995 >> >C", 1, 1},
        {"carry leaves the leading digits", "9.999999999999995 >> >A", 100000000, 100000000},
        {"carry of a negative value", "-9.999999999999995 >> >A", -100000000, -100000000},
        {"carry of a negative value into the exponent", "-9.999999999999995 >> >C", 1, 1},
        {"negative exponent", "0.00123 >> >C", -3, -3},
        {">X reads LX", "12.3 ~ >X", 12, 12},
    };
    for (const SplitCase& c : cases) {
        const auto r = runProgram(c.program);
        EXPECT_TRUE(r.report.isEmpty()) << c.name << ": " << r.report.toStdString();
        EXPECT_EQ(r.X, c.x) << c.name;
        EXPECT_EQ(r.LX, c.lx) << c.name;
    }
    // Every split and read-back pushes Y.
    EXPECT_EQ(runProgram("12.3 ~ >X").Y, -12.3);
    EXPECT_EQ(runProgram("123456.7 >").Y, 123456.7);
}

// The trailing d converts the argument for hs but the result for has: "90hsd" is the sinh of pi/2.
// For x = -1E10 the textbook form log(x + sqrt(x*x + 1)) would add -1E10 and 1E10 and take the
// logarithm of 0, so the sign has to be handled apart.
TEST(Functions, Hyperbolic) {
    expectCases({
        {"sinh", "1hs", 1.1752011936438},
        {"cosh", "1hc", 1.54308063481524},
        {"tanh", "1ht", 0.761594155955765},
        {"sinh of 0", "0hs", 0},
        {"sinh in degrees", "90hsd", 2.30129890230729},
        {"arsinh", "1has", 0.881373587019543},
        {"arsinh is odd: no cancellation for large negative x", "-1E10 has", -23.7189981105004},
        {"arsinh of a small negative x: minus the value at +x", "-0.5 has", -0.481211825059604},
        {"arsinh in degrees", "1hasd", 50.4989867105262},
        {"arcosh", "2hac", 1.31695789692482},
        {"artanh", "0.5hat", 0.549306144334055},
    });
}

struct ReportCase {
    const char* name;
    const char* program;
    QString report;
    double x;  // X after the report
};

TEST(Functions, RangeAndDomainReports) {
    // X after the report shows what a command changed before it gave up. Most rows keep X, but
    // "170.5 171.5!" ends with 171, because the truncated value is stored before the range check.
    // "0lx" reports the zero and not the unknown letter, which fixes the order of those checks.
    // The bracketed code for a bad exponent is the character's Shift_JIS value.
    const ReportCase cases[] = {
        {"reciprocal of 0", "0d", QStringLiteral(" 1÷0\r\nErPt=2  [EXE]"), 0},
        {"root of a negative", "-4r", QStringLiteral(" √[-]\r\nErPt=3  [EXE]"), -4},
        {"ten to X above 308", "309A", QStringLiteral(" 範囲外   X A  |X| ≦ 308\r\nErPt=4  [EXE]"),
         309},
        {"two to X above 1023", "-1024B",
         QStringLiteral(" 範囲外   X B  |X| ≦ 1023\r\nErPt=6  [EXE]"), -1024},
        {"log of 0", "0le", QStringLiteral(" log[0]\r\nErPt=2  [EXE]"), 0},
        {"log of a negative", "-1la", QStringLiteral(" log[-]\r\nErPt=3  [EXE]"), -1},
        {"log checks X before the letter", "0lx", QStringLiteral(" log[0]\r\nErPt=2  [EXE]"), 0},
        {"unknown log letter", "2lx", QStringLiteral(" l_\r\nErPt=2  [EXE]"), 2},
        {"unknown arc letter", "2ax", QStringLiteral(" a_\r\nErPt=2  [EXE]"), 2},
        {"factorial above 170", "171!", QStringLiteral(" 範囲外   X!   X ≦ 170\r\nErPt=4  [EXE]"),
         171},
        {"factorial of a negative", "-1!", QStringLiteral(" 範囲外   X!   0 < X\r\nErPt=3  [EXE]"),
         -1},
        {"factorial truncates before the check", "170.5 171.5!",
         QStringLiteral(" 範囲外   X!   X ≦ 170\r\nErPt=12  [EXE]"), 171},
        {"power with a bad exponent", "2^ 3", QStringLiteral(" ^_     [20]\r\nErPt=2  [EXE]"), 2},
        {"power with a Japanese character", "2^あ",
         QStringLiteral(" ^_   あ [82A0]\r\nErPt=2  [EXE]"), 2},
        {"power exponent index above N", "2^N2051",
         QStringLiteral(" ^  範囲外   NX  0 ≦ X ≦ 2050\r\nErPt=7  [EXE]"), 2},
        {"power exponent index above X", "2^X1051",
         QStringLiteral(" ^  範囲外   XN  0 ≦ N ≦ 1050\r\nErPt=7  [EXE]"), 2},
        {"power exponent index above M", "2^M20051",
         QStringLiteral(" ^  範囲外   MX  0 ≦ X ≦ 20050\r\nErPt=8  [EXE]"), 2},
        {"sinh above 709.7", "710hs", QStringLiteral(" hs  x(710) > 709.7\r\nErPt=5  [EXE]"), 710},
        {"cosh above 709.7", "709.8hc",
         QStringLiteral(" hc  x(709.8) > 709.7\r\nErPt=7  [EXE]"), 709.8},
        {"arcosh below 1", "0.5hac", QStringLiteral(" hac  x(0.5) < 1\r\nErPt=5  [EXE]"), 0.5},
        {"artanh at 1", "-1hat", QStringLiteral(" hat  x^2 (-1) ≧ 1\r\nErPt=4  [EXE]"), -1},
        {"unknown hyperbolic letter", "1hax", QStringLiteral(" a_\r\nErPt=3  [EXE]"), 1},
        {"unknown date letter", "1 $x", QStringLiteral(" $_\r\nErPt=3  [EXE]"), 1},
        {"date letter missing", "1 $", QStringLiteral(" $_\r\nErPt=3  [EXE]"), 1},
    };
    for (const ReportCase& c : cases) {
        // The row with a Japanese character needs its bytes decoded as UTF-8, so that it arrives
        // as one character of the program.
        const auto r = runProgram(QString::fromUtf8(c.program));
        EXPECT_EQ(r.report, c.report) << c.name;
        EXPECT_EQ(r.X, c.x) << c.name;
    }
}

TEST(Functions, FaultsLeaveXUnchanged) {
    // These inputs end in a numbered fault and not in a worded report. The hs range check covers
    // the upper side, so 710 gets its message in the test above, while -710 gets as far as the
    // overflow. X must keep the argument, which shows that a result is stored after the
    // calculation has succeeded.
    const ReportCase cases[] = {
        {"arcsine outside -1..1", "2as", faultReport(5), 2},
        {"arccosine outside -1..1", "-2ac", faultReport(5), -2},
        {"square overflows", "1E200D", faultReport(6), 1E200},
        {"power overflows", "10^400", faultReport(6), 10},
        {"zero to a negative power", "0^-1", faultReport(6), 0},
        {"sinh far below -709.7", "-710hs", faultReport(6), -710},
        {"tanh far below -709.7", "-800ht", faultReport(6), -800},
        {"rounding up past the largest double", "1.79E308 q2", faultReport(6), 1.79E308},
        {"Q rounding up past the largest double", "1.79E308 Q2", faultReport(6), 1.79E308},
        {"tangent at 90 degrees is the pole, not a large number", "90td", faultReport(6), 90},
        {"tangent at -270 degrees", "-270td", faultReport(6), -270},
    };
    for (const ReportCase& c : cases) {
        const auto r = runProgram(c.program);
        EXPECT_EQ(r.report, c.report) << c.name;
        EXPECT_EQ(r.X, c.x) << c.name;
    }
}

TEST(Functions, RoundingHelperAndBinaryText) {
    ProgramRunner runner;
    zevra::Interp& in = runner.interp();
    EXPECT_EQ(zevra::N45Tr(in, 123.456, 2), 120);
    EXPECT_EQ(zevra::N45Tr(in, -2.5, 1), -3);
    // Zero is returned before the digit count is checked; with 20 digits another value would be
    // refused, as 16 is below.
    EXPECT_EQ(zevra::N45Tr(in, 0, 20), 0);
    // The smallest doubles round without the power of ten overflowing.
    const auto tiny = zevra::N45Tr(in, 1.23456e-310, 3);
    // Fatal, because the next line dereferences the optional. Keeping three digits of a number
    // near 1E-310 calls for a factor of about 1E312, beyond the largest double. The ratio check
    // still tells rounded from unrounded, since 1.23456 / 1.23 is about 1.0037.
    ASSERT_TRUE(tiny.has_value());
    EXPECT_NEAR(*tiny / 1.23e-310, 1, 1e-4);
    EXPECT_FALSE(in.failed());
    EXPECT_FALSE(zevra::N45Tr(in, 1, 16).has_value());
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.err.ErMsgTx, QStringLiteral("15桁まで"));
    // The refused call left its error in the interpreter, so it is cleared before the binary cases
    // use the same one.
    in.err = {};

    struct BinaryCase {
        double value;
        QString bits;
    };
    // The text has at least four digits, and negative values appear in 32-bit two's complement, so
    // -1 is 32 ones. 2.9 gives 0010 and not 0011, because the fraction is cut off.
    const BinaryCase cases[] = {
        {5, "0101"}, {0, "0000"}, {255, "11111111"}, {-1, QString(32, '1')},
        {2.9, "0010"}, {-2147483648.0, "1" + QString(31, '0')},
    };
    for (const BinaryCase& c : cases) {
        // ABinTr takes its input from NmbrVal and leaves the text in scratch, so the value has to
        // be set before each call and the result read before the next.
        in.run.NmbrVal = c.value;
        ASSERT_TRUE(zevra::ABinTr(in)) << c.value;
        EXPECT_EQ(in.run.scratch, c.bits) << c.value;
    }
    // One above the largest signed 32-bit integer, while -2147483648 above is the lowest value
    // that still fits.
    in.run.NmbrVal = 2147483648.0;
    EXPECT_FALSE(zevra::ABinTr(in));
    EXPECT_EQ(in.err.ErMsgTx, "X @b");
    EXPECT_EQ(in.err.ErKind, zevra::ErrKind::TmpMEr);
}

TEST(Functions, DateCommand) {
    const QDateTime before = QDateTime::currentDateTime();
    ProgramRunner runner;
    // The 5 gives the push something to show: the year goes to X and LX, and the 5 moves to Y.
    const auto year = runner.run("5 $Y");
    const auto month = runner.run("$M");
    const auto day = runner.run("$D");
    const auto weekday = runner.run("$W");
    const auto hour = runner.run("$h");
    const QDateTime after = QDateTime::currentDateTime();
    // The commands read the clock at different moments, so a midnight in between would leave no
    // single correct date.
    if (before.date() != after.date()) GTEST_SKIP() << "the date changed during the test";
    EXPECT_EQ(year.X, before.date().year());
    EXPECT_EQ(year.LX, before.date().year());
    EXPECT_EQ(year.Y, 5);
    EXPECT_EQ(month.X, before.date().month());
    EXPECT_EQ(day.X, before.date().day());
    // 1 Sunday .. 7 Saturday.
    EXPECT_EQ(weekday.X, before.date().dayOfWeek() % 7 + 1);
    // The hour may change during the test, so it is bounded by both clock readings. With the date
    // unchanged the earlier hour cannot exceed the later one.
    EXPECT_GE(hour.X, before.time().hour());
    EXPECT_LE(hour.X, after.time().hour());
    // Minutes and seconds can wrap to 0 between two readings, so their range is checked instead of
    // a window.
    for (const char* p : {"$m", "$s"}) {
        const auto r = runner.run(p);
        EXPECT_GE(r.X, 0) << p;
        EXPECT_LE(r.X, 59) << p;
    }
}

}  // namespace
