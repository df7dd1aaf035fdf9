// SbDl through dlopen: export, initialisation, literals, arithmetic,
// memories, functions, hand-over and the step budget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "kro_harness.h"

using kt::Blocks;

namespace {

// Collects the standard output of a command. fgets stops at 511 characters or a line end, but the
// pieces are appended as they come, so longer lines stay whole. If popen fails, the result is an
// empty string.
std::string shell(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

}  // namespace

// Loading comes first so that a broken library reports its dlerror text. nm prints address, type
// and name, awk keeps the third column, and comparing with one name plus one line end rejects both
// a missing and an additional symbol.
TEST(KroExport, ExactlyOneDefinedDynamicSymbol) {
    ASSERT_NE(kt::loadSbDl(), nullptr) << dlerror();
    std::string out = shell("nm -D --defined-only " + kt::libPath() + " | awk '{print $3}'");
    EXPECT_EQ(out, "SbDl\n");
}

TEST(KroExport, LinksAgainstNoProgramLibrary) {
    std::string out = shell("readelf -d " + kt::libPath() + " | grep NEEDED");
    EXPECT_EQ(out.find("Qt"), std::string::npos) << out;
    std::set<std::string> allowed = {"libm.so.6", "libc.so.6", "libgcc_s.so.1", "libstdc++.so.6"};
    size_t p = 0;
    // readelf puts each needed library in brackets, as in [libm.so.6]. The length q - p - 1 leaves
    // both brackets out, and p = q continues the search behind the name just read.
    while ((p = out.find('[', p)) != std::string::npos) {
        size_t q = out.find(']', p);
        std::string lib = out.substr(p + 1, q - p - 1);
        // the sanitizer runtimes appear in the ZEVRA_SANITIZE build only
        bool sanitizer = lib.rfind("libasan.so", 0) == 0 || lib.rfind("libubsan.so", 0) == 0;
        EXPECT_TRUE(allowed.count(lib) || sanitizer) << lib;
        p = q;
    }
}

// Runs a trivial program from a fresh state and then reads back the constant tables, so a shifted
// table index shows up here before it disturbs other tests.
TEST(KroInit, FullInitialisationWritesConstants) {
    Blocks b;
    EXPECT_EQ(b.run("1"), kro::kRetTextEnd);
    for (int k = 0; k <= 16; ++k) EXPECT_EQ(b.DllCtl[k], k);
    EXPECT_EQ(b.DllCtl[kro::kCtlMinusOne], -1);
    EXPECT_EQ(b.DllCtl[kro::kCtlHalfTurn], 180);
    EXPECT_EQ(b.DllCtl[kro::kCtlHyperbolicBound], 11356);
    // Powers of 16 from 1 to 16^7 = 268435456, so the largest shift is 28 and stays within an int.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(b.DllCtl[kro::kCtlPowers16 + k], 1 << (4 * k));
    // The first four words step by 0x0400, so they differ in bits 10 and 11 alone. The fifth
    // equals the first with bit 8 cleared.
    EXPECT_EQ(b.DllCtl[kro::kCtlControlWords], 0x037F);
    EXPECT_EQ(b.DllCtl[kro::kCtlControlWords + 1], 0x077F);
    EXPECT_EQ(b.DllCtl[kro::kCtlControlWords + 2], 0x0B7F);
    EXPECT_EQ(b.DllCtl[kro::kCtlControlWords + 3], 0x0F7F);
    EXPECT_EQ(b.DllCtl[kro::kCtlControlWords + 4], 0x027F);
    EXPECT_EQ(b.DllCtl[kro::kCtlExpDoubleMax], 0x43FF);
    EXPECT_EQ(b.DllCtl[kro::kCtlExpDoubleMin], 0x3C01);
    EXPECT_EQ(b.DllCtl[kro::kCtlInt32Max], 2147483647);
    EXPECT_EQ(b.DllCtl[kro::kCtlInt32Min], INT32_MIN);
    // The counter is 64 bits wide because the last loop step still multiplies it to 10^10,
    // although the largest value compared is 10^9.
    int64_t p = 1;
    for (int k = 0; k < 10; ++k, p *= 10) EXPECT_EQ(b.DllCtl[kro::kCtlPowers10 + k], p);
    EXPECT_EQ(b.DllCtl[kro::kCtlLimits], 10000);
    EXPECT_EQ(b.DllCtl[kro::kCtlLimits + 1], 1050);
    EXPECT_EQ(b.DllCtl[kro::kCtlLimits + 2], 2050);
    EXPECT_EQ(b.DllCtl[kro::kCtlLimits + 3], 20050);
    EXPECT_EQ(b.DllCtl[kro::kCtlLimits + 4], 24000);
    // A successful run leaves -1 here, since 0 is itself an error number: 1/0= reports 0.
    EXPECT_EQ(b.DllEr[kro::kErNumber], -1);
    // Exact comparison is intended. The literal is rounded to long double, so a constant stored
    // with double precision would not match.
    EXPECT_EQ(b.slot(b.DllReg, 101), 2.71828182845904523536028747135266250L);
    EXPECT_EQ(b.DllCtl[kro::kCtlEntryCode], 0);
    EXPECT_EQ(b.DllCtl[kro::kCtlLastConsumed], 0);
}

// The control word is read after prepare and again directly after the call, so the comparison
// covers the engine call and nothing of the setup.
TEST(KroInit, FirstArgumentAndFpuControlWordAreLeftAlone) {
    Blocks b;
    b.prepare("2r");
    uint16_t cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    EXPECT_EQ(b.call(), kro::kRetTextEnd);
    uint16_t cw2 = 0;
    asm volatile("fnstcw %0" : "=m"(cw2));
    EXPECT_EQ(cw, cw2);
    // Exact equality is reasonable for a square root, which the FPU rounds correctly, so both
    // sides give the same long double.
    EXPECT_EQ(b.X(), sqrtl(2.0L));
}

// A program text and the value that X must hold when the text has run to its end.
struct ValueCase {
    const char* text;
    long double x;
};

class KroValue : public ::testing::TestWithParam<ValueCase> {};

// Each case gets fresh blocks. The N1 value of 1.5 set here is the exponent in the case 0.5^N1,
// which therefore expects 0.5^1.5 = 0.3535...
TEST_P(KroValue, ProgramGivesX) {
    Blocks b;
    b.NMem[1] = 1.5;
    b.MMem[5] = 7;
    int r = b.run(GetParam().text);
    EXPECT_EQ(r, kro::kRetTextEnd) << GetParam().text << " err " << b.err();
    long double want = GetParam().x;
    long double got = b.X();
    // A wanted zero is compared exactly, because the relative error below would divide by it.
    if (want == 0) {
        EXPECT_EQ(got, 0.0L) << GetParam().text;
    } else {
        // The bound of 1e-16 is relative. It allows roughly nine hundred times the spacing of
        // 80-bit long doubles near 1 (1.08e-19), yet is smaller than the double spacing of
        // 2.2e-16.
        EXPECT_LE(fabsl(got - want) / fabsl(want), 1e-16L) << GetParam().text << " got " << (double)got;
    }
}

// A minus directly before a digit is a sign, so 5-3= loads 5 and then -3, while 5 - 3= subtracts.
// Fraction and exponent may follow after blanks: -3 .5 E1 is -3.5 times 10, or -35. The 20-digit
// integer is 2^64 - 1, which just fills a 64-bit mantissa. 1E-4931/10= would be 1e-4932, below the
// smallest normal long double, and is expected to be exactly 0.
INSTANTIATE_TEST_SUITE_P(
    Literals, KroValue,
    ::testing::Values(ValueCase{"123", 123}, ValueCase{"3.25", 3.25L}, ValueCase{"-3.25", -3.25L},
                      ValueCase{"3 .25", 3.25L}, ValueCase{"-3 .25", -3.25L},
                      ValueCase{"5-3=", -3}, ValueCase{"5 - 3=", 2}, ValueCase{"1.5E3", 1500},
                      ValueCase{"7E5", 700000}, ValueCase{"2E-3", 0.002L}, ValueCase{"hFF", 255},
                      ValueCase{"hFFFFFFFF", 4294967295.0L}, ValueCase{"h:", 0},
                      ValueCase{"b101", 5}, ValueCase{"b", 0},
                      ValueCase{"18446744073709551615", 18446744073709551615.0L},
                      ValueCase{"0.1", 0.1L}, ValueCase{"1E4932", 1e4932L},
                      ValueCase{"1E-4931", 1e-4931L}, ValueCase{"1E-4931/10=", 0},
                      ValueCase{"3 E2", 300}, ValueCase{"3 E+2", 300}, ValueCase{"2.5E-1", 0.25L},
                      ValueCase{"-3 .5 E1", -35}, ValueCase{"-3. E1", -30}, ValueCase{"4.E1", 40}));

// Multiplication binds before addition, and equal ranks work from left to right: 10 - 4 - 3= is 3.
// Without a closing = the last operator stays pending, so 3+4 leaves X at 4. Round and square
// brackets may close each other.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, KroValue,
    ::testing::Values(ValueCase{"2+3*4=", 14}, ValueCase{"8/2/2=", 2}, ValueCase{"2*(3+4)=", 14},
                      ValueCase{"(2+3)*4=", 20}, ValueCase{"2*3+4*5=", 26}, ValueCase{"6/3=", 2},
                      ValueCase{"2*[3+4]=", 14}, ValueCase{"2*(3+4]=", 14},
                      ValueCase{"1/3=", 1.0L / 3.0L}, ValueCase{"10 - 4 - 3=", 3},
                      ValueCase{"3+4", 4}, ValueCase{"3+4=", 7}));

// Some results differ from common conventions. 3.5! multiplies 3.5, 2.5, 1.5 and 0.5, so it is not
// the gamma function. 3.9B drops the fraction and gives 2^3, while Bf keeps it. Q1 rounds 2.5 to
// the even digit 2, q1 rounds it away from zero to 3. -8^3 is expected to be 512. For -1E10has the
// textbook form ln(x + sqrt(x*x + 1)) would cancel to ln(0) in long double, so this case needs a
// method that uses the symmetry or avoids the sum.
INSTANTIATE_TEST_SUITE_P(
    Functions, KroValue,
    ::testing::Values(
        ValueCase{"2^-2", 0.25L}, ValueCase{"-8^3", 512}, ValueCase{"2^3", 8},
        ValueCase{"0.5^N1", 0.35355339059327376220042218105242452L}, ValueCase{"0^3", 0},
        ValueCase{"3.5!", 3.5L * 2.5L * 1.5L * 0.5L}, ValueCase{"0!", 1}, ValueCase{"5!", 120},
        ValueCase{"20!", 2432902008176640000.0L}, ValueCase{"3.9B", 8},
        ValueCase{"0.5Bf", 1.41421356237309504880168872420969808L}, ValueCase{"-0.5Bf", 0.70710678118654752440084436210484904L},
        ValueCase{"-0.5ac", 2.09439510239319549230842892218633526L},
        ValueCase{"0ac", 1.57079632679489661923132169163975144L}, ValueCase{"1ac", 0},
        ValueCase{"-1acd", 180}, ValueCase{"1atd", 45}, ValueCase{"1as", 1.57079632679489661923132169163975144L},
        ValueCase{"100la", 2}, ValueCase{"8lb", 3}, ValueCase{"1le", 0}, ValueCase{"e le", 1},
        ValueCase{"3A", 1000}, ValueCase{"-2A", 0.01L}, ValueCase{"3.14159Q3", 3.14L},
        ValueCase{"2.5Q1", 2}, ValueCase{"2.5q1", 3}, ValueCase{"-2.5q1", -3}, ValueCase{"5Qx", 5},
        ValueCase{"4r", 2}, ValueCase{"4D", 16}, ValueCase{"4d", 0.25L}, ValueCase{"-4|", 4},
        ValueCase{"4~", -4}, ValueCase{"-2.7I", -2}, ValueCase{"2.75F", 0.75L},
        ValueCase{"-2.75F", -0.75L}, ValueCase{"p", 3.14159265358979323846264338327950288L},
        ValueCase{"30sd", 0.5L}, ValueCase{"0c", 1}, ValueCase{"45td", 1},
        ValueCase{"1hs", 1.17520119364380145688238185059560082L},
        ValueCase{"1hc", 1.54308063481524377847790562075706168L},
        ValueCase{"1ht", 0.76159415595576488811945828260479359L},
        ValueCase{"-1hs", -1.17520119364380145688238185059560082L},
        ValueCase{"1has", 0.88137358701954302523260932497979230L},
        ValueCase{"-1has", -0.88137358701954302523260932497979230L},
        ValueCase{"-1E10has", -23.7189981105004021495996466683018186L},
        ValueCase{"2hac", 1.31695789692481670862504634730796844L},
        ValueCase{"0.5hat", 0.54930614433405484569762261846126285L}));

// Walks along the limits of long double and of double. X, read through b.X(), can hold values that
// the double in DReg cannot, and the range flag tells which way the hand-over went: 9 for too
// large, 8 for too small.
TEST(KroNumerics, RangeEdges) {
    Blocks b;
    EXPECT_EQ(b.run("1754!"), kro::kRetTextEnd);
    EXPECT_GT(b.X(), 1.9e4930L);
    EXPECT_LT(b.X(), 2.0e4930L);
    EXPECT_EQ(b.DllEr[kro::kErRangeFlag], 9);
    EXPECT_EQ(b.DReg[kro::kRegX], 0.001);  // left as it was
    // 1754! is just under 2.0e4930. Another factor of 1755 gives about 3.4e4933, beyond the long
    // double maximum of about 1.19e4932.
    EXPECT_EQ(b.run("1755!"), kro::kRetError);
    EXPECT_EQ(b.err(), 53);
    EXPECT_EQ(b.run("1E4933"), kro::kRetError);
    EXPECT_EQ(b.err(), 100);
    EXPECT_EQ(b.run("1E-4932"), kro::kRetError);
    EXPECT_EQ(b.err(), 100);
    // a fraction has at most as many digits as the powers of ten reach
    EXPECT_EQ(b.run("0." + std::string(4930, '0') + "25"), kro::kRetTextEnd);
    // The text has 4930 zeros and then 25, that is 4932 fraction digits and a value of 2.5e-4931.
    // Scaling by 1e4931 in long double brings it into double range before the cast.
    EXPECT_NEAR(static_cast<double>(b.X() * 1e4931L), 2.5, 1e-15);
    // The digit count decides here, not the size: the value is close to 0.111, but 4933 fraction
    // digits are one too many. The next case shows that zeros count as well, also after a blank
    // before the point.
    EXPECT_EQ(b.run("0." + std::string(4933, '1')), kro::kRetError);
    EXPECT_EQ(b.err(), 100);
    EXPECT_EQ(b.run("5 ." + std::string(4933, '0')), kro::kRetError);
    EXPECT_EQ(b.err(), 100);
    // tiny value: program sees 0, engine keeps the exact value
    EXPECT_EQ(b.run("1E-400"), kro::kRetTextEnd);
    EXPECT_EQ(b.DReg[kro::kRegX], 0.0);
    EXPECT_EQ(b.DllEr[kro::kErRangeFlag], 8);
    EXPECT_GT(b.X(), 0.0L);
    // With no operand between * and =, the operator acts on Y and X. The product is 1 only if both
    // factors kept their long double range, since as doubles they would be 0 and infinity.
    EXPECT_EQ(b.run("1E-400 1E400*="), kro::kRetTextEnd);
    EXPECT_NEAR(b.DReg[kro::kRegX], 1.0, 1e-15);
}

// LX is the integer companion of X. A plain literal gives its whole part, so 5.7 leaves 5, but the
// result of = is rounded, so 5.7= leaves 6 and the tie 2.5= goes to the even 2.
TEST(KroRegisters, LxAndYRules) {
    Blocks b;
    b.run("5.7");
    EXPECT_EQ(b.LX(), 5);
    b.run("5.7=");
    EXPECT_EQ(b.LX(), 6);
    b.run("2.5=");
    EXPECT_EQ(b.LX(), 2);
    b.run("hFF");
    EXPECT_EQ(b.LX(), 255);
    // 4294967295 does not fit a signed 32-bit integer, so LX keeps the 7 loaded before it.
    b.run("7 hFFFFFFFF");
    EXPECT_EQ(b.LX(), 7);
    b.run("3.25");
    // The start value of Y is the double 0.001 widened to long double. Comparing with 0.001L would
    // fail, because that literal is rounded more finely.
    EXPECT_EQ(b.Y(), static_cast<long double>(0.001));
    b.run("3 .25");  // the engine's `.` leaves Y, unlike host runs
    EXPECT_EQ(b.X(), 3.25L);
    EXPECT_EQ(b.Y(), static_cast<long double>(0.001));
    b.run("2.5 I");
    EXPECT_EQ(b.LX(), 2);
    b.run("4 3r");
    EXPECT_EQ(b.Y(), 4.0L);  // functions leave Y
    // The exponent is applied to LX too: the 5 from the whole part becomes 57 once E1 has been
    // read.
    b.run("5.7E1");
    EXPECT_EQ(b.LX(), 57);
}

// The runs share one set of blocks on purpose, so a memory written by one text is the starting
// value of a later one. Moving or removing a run changes the numbers expected after it.
TEST(KroMemory, RecallStoreExchange) {
    Blocks b;
    // Recall pushes like a literal: the 5 already in X moves to Y and the recalled 5 takes its
    // place.
    EXPECT_EQ(b.run("5 m3 M3"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 5.0L);
    EXPECT_EQ(b.Y(), 5.0L);
    EXPECT_EQ(b.MMem[3], 5);
    b.run("5.7 m4");
    EXPECT_EQ(b.MMem[4], 5);
    b.MMem[5] = 10;
    b.run("Mi5");
    EXPECT_EQ(b.MMem[5], 11);
    b.run("Md5 MC5 MI5 MD5");
    EXPECT_EQ(b.MMem[5], 13);
    b.run("9 mI5");
    EXPECT_EQ(b.MMem[5], 9);
    b.run("8 mD5");
    EXPECT_EQ(b.MMem[5], 8);
    // Lower-case mi and md add and subtract the loaded value: 8 + 2 = 10 here, then 10 - 3 = 7 in
    // the next run.
    b.run("2 mi5");
    EXPECT_EQ(b.MMem[5], 10);
    b.run("3 md5");
    EXPECT_EQ(b.MMem[5], 7);
    // The exchange writes 4 into M5 and brings the old 7 into X and LX, while the 4 that was in X
    // moves to Y.
    b.run("4 mC5");
    EXPECT_EQ(b.MMem[5], 4);
    EXPECT_EQ(b.LX(), 7);
    EXPECT_EQ(b.X(), 7.0L);
    EXPECT_EQ(b.Y(), 4.0L);
    // An N memory used as index is rounded with ties to even: 2.5 selects M2, and 3.5 further down
    // selects M4.
    b.NMem[3] = 2.5;
    b.run("6 mN3");
    EXPECT_EQ(b.MMem[2], 6);
    b.NMem[3] = 3.5;
    b.run("6 mN3");
    EXPECT_EQ(b.MMem[4], 6);
    b.NMem[7] = 1.25;
    b.run("9 nC7");
    EXPECT_EQ(b.X(), 1.25L);
    EXPECT_EQ(b.Y(), 9.0L);
    EXPECT_EQ(b.NMem[7], 9.0);
    // d turns 3 into 1/3, x7 stores it, X7 recalls it and xi7 adds X to the memory, which gives
    // 2/3. Doubling is exact, so the comparison with 2.0L / 3.0L can be exact too.
    b.run("1 3 d x7 X7 xi7 X7");
    EXPECT_EQ(b.X(), 2.0L / 3.0L);
    // The same quotient through an N memory comes back rounded to double, which is why the
    // expected value is computed as 1.0 / 3.0 and widened afterwards.
    b.run("1 3 d n8 N8");
    EXPECT_EQ(b.X(), static_cast<long double>(1.0 / 3.0));
    // Starts from the 2/3 left in X7: plus one, minus one, plus one leaves 2/3 + 1.
    b.run("XI7 XD7 XI7");
    EXPECT_EQ(b.XMem(7), 2.0L / 3.0L + 1.0L);
    // The increment wraps from the largest 32-bit integer to the smallest instead of reporting an
    // error.
    b.MMem[5] = 2147483647;
    b.run("MI5");
    EXPECT_EQ(b.MMem[5], INT32_MIN);
    // Indirect store: M9 holds 3, so 42 goes to M3 and M9 itself only supplies the index.
    b.MMem[9] = 3;
    b.run("42 mM9");
    EXPECT_EQ(b.MMem[3], 42);
    b.run("5 xC1 X1");
    EXPECT_EQ(b.X(), 5.0L);
}

// A text that must fail, its error number, and the character position reported with it.
struct ErrCase {
    const char* text;
    int number;
    int position;  // 1-based, 0 = not checked
};

class KroError : public ::testing::TestWithParam<ErrCase> {};

// The two seeds serve cases of the table: M5 = -1 makes the indirect MM5 fail as a bad index, and
// a limb count of 0 makes V+ fail with 80.
TEST_P(KroError, ProgramFailsWithNumber) {
    Blocks b;
    b.MMem[5] = -1;
    b.MMem[kro::kVLimbs] = 0;
    int r = b.run(GetParam().text);
    EXPECT_EQ(r, kro::kRetError) << GetParam().text;
    EXPECT_EQ(b.err(), GetParam().number) << GetParam().text;
    if (GetParam().position) {
        EXPECT_EQ(b.DllEr[kro::kErPosition], GetParam().position) << GetParam().text;
    }
}

// Division by zero is reported where the division is carried out, at the = or + that triggers it,
// so both 1/0= and 1/0+ give position 4. The index cases sit one past the limits: label 10001,
// M20051, N2051, X1051. Fifty open brackets are accepted and the 51st gives error 21. ^M? and gLq
// show that the position is that of the unexpected character, not of the command.
INSTANTIATE_TEST_SUITE_P(
    Table, KroError,
    ::testing::Values(
        ErrCase{"0d", 0, 2}, ErrCase{"1/0=", 0, 4}, ErrCase{"1/0+", 0, 4}, ErrCase{"hg", 1, 2},
        ErrCase{"h!", 1, 2}, ErrCase{"ax", 1, 2}, ErrCase{"hax", 1, 3}, ErrCase{"gq", 1, 2},
        ErrCase{"7E+x", 1, 4}, ErrCase{"7 E-x", 1, 5}, ErrCase{"7 E5000", 100, 0}, ErrCase{"ux", 1, 2}, ErrCase{"Z?_", 1, 2}, ErrCase{"1 Z=x", 1, 5},
        ErrCase{":La", 70, 3}, ErrCase{"M?", 2, 2}, ErrCase{"G?", 2, 2}, ErrCase{"^M?", 2, 3},
        ErrCase{"gLq", 2, 3}, ErrCase{"gRq", 2, 3}, ErrCase{"Mi?", 3, 3}, ErrCase{"MN?", 3, 3},
        ErrCase{"zM1?_", 3, 4}, ErrCase{"0 LM1I?", 3, 7}, ErrCase{"LM1Q_", 4, 4},
        ErrCase{"-5 zM1<x", 4, 8}, ErrCase{"-1!", 6, 3}, ErrCase{"G5", 7, 2}, ErrCase{"C5", 7, 2},
        ErrCase{"R", 8, 1}, ErrCase{":L1 C1", 9, 0}, ErrCase{"0le", 10, 3}, ErrCase{"-1la", 11, 4},
        ErrCase{"-4r", 12, 3}, ErrCase{"3 u;xx", 13, 0}, ErrCase{"1 u;xxxxx\r\n:L1 ab", 14, 0},
        ErrCase{"3 U0M2", 16, 0}, ErrCase{":L1\r\n1 U0Q2", 17, 0}, ErrCase{"1 U0M2\r\n:L1 5 6", 18, 0},
        ErrCase{"-1 Z<_", 19, 0}, ErrCase{"(((((((((((((((((((((((((((((((((((((((((((((((((((", 21, 51},
        ErrCase{")", 22, 1}, ErrCase{"11356hs", 50, 0}, ErrCase{"0.5hac", 51, 0}, ErrCase{"1hat", 52, 0},
        ErrCase{"1755!", 53, 0}, ErrCase{"16381B", 54, 0}, ErrCase{"0.6Bf", 55, 0},
        ErrCase{":L10001", 70, 0}, ErrCase{"10001 u;x", 70, 0}, ErrCase{"-1 U0M1", 70, 0},
        ErrCase{"M20051", 71, 0}, ErrCase{"MM5", 71, 0}, ErrCase{"N2051", 72, 0},
        ErrCase{"X1051", 73, 0}, ErrCase{"MM20051", 71, 0}, ErrCase{"G10001", 74, 0},
        ErrCase{"-2 m1 mM1", 71, 0}, ErrCase{"-2 m1 XM1", 73, 0}, ErrCase{"-2 m1 GM1", 74, 0},
        ErrCase{"C10001", 75, 0}, ErrCase{"V+", 80, 2}, ErrCase{"4933A", 100, 0},
        ErrCase{"1E4933", 100, 0}, ErrCase{"1E4000^2", 101, 0}, ErrCase{"K", 1000, 1},
        ErrCase{"1 2 \x01", 1000, 5}, ErrCase{"::\r\n:L5 G5", 7, 0}));

// Checks the fields that describe a failure. In 12 MiQ the command M stands at 4 and the
// unexpected Q at 6. The accepted i between them is reported as the first character after the
// command, and the unused second field is 0.
TEST(KroError, StatusBlockDetails) {
    Blocks b;
    EXPECT_EQ(b.run("12 MiQ"), kro::kRetError);
    EXPECT_EQ(b.DllEr[kro::kErNumber], 3);
    EXPECT_EQ(b.DllEr[kro::kErPosition], 6);
    EXPECT_EQ(b.DllEr[kro::kErCommand], 'M');
    EXPECT_EQ(b.DllEr[kro::kErFound], 'Q');
    EXPECT_EQ(b.DllEr[kro::kErAfter1], 'i');
    EXPECT_EQ(b.DllEr[kro::kErAfter2], 0);
    EXPECT_EQ(b.DReg[kro::kRegX], 12.0);  // hand-over still happens
    EXPECT_EQ(b.run("1 LM3Q"), kro::kRetError);
    EXPECT_EQ(b.DllEr[kro::kErNumber], 4);
    EXPECT_EQ(b.DllEr[kro::kErCommand], 'L');
    EXPECT_EQ(b.DllEr[kro::kErFound], 'Q');
    EXPECT_EQ(b.DllEr[kro::kErAfter1], 'M');
    EXPECT_EQ(b.DllEr[kro::kErAfter2], '3');
    EXPECT_EQ(b.run("K"), kro::kRetError);
    EXPECT_EQ(b.DllEr[kro::kErCommand], 'K');
    EXPECT_EQ(b.run("1 2 G7"), kro::kRetError);
    EXPECT_EQ(b.DllEr[kro::kErNumber], 7);
    // Jump errors carry a position of their own: in 1 2 G7 the G is the fifth character.
    EXPECT_EQ(b.DllEr[kro::kErJumpPosition], 5);
    EXPECT_EQ(b.DllEr[kro::kErCommand], 'G');
    EXPECT_EQ(b.run("  R"), kro::kRetError);
    EXPECT_EQ(b.DllEr[kro::kErNumber], 8);
    EXPECT_EQ(b.DllEr[kro::kErJumpPosition], 3);
    EXPECT_EQ(b.run("V*"), kro::kRetError);
    EXPECT_EQ(b.DllEr[kro::kErNumber], 80);
    EXPECT_EQ(b.DllEr[kro::kErFound], '*');
    // the degrees of a failing hyperbolic argument are not converted in X
    EXPECT_EQ(b.run("700000 hsd"), kro::kRetError);
    EXPECT_EQ(b.DllEr[kro::kErNumber], 50);
    EXPECT_EQ(b.DllEr[kro::kErPosition], 10);
    EXPECT_EQ(b.DReg[kro::kRegX], 700000.0);
}

TEST(KroError, EveryCommandAtTheVeryEnd) {
    // Each command alone at the end reads the zero bytes after the text.
    const char* cmds[] = {"M", "N", "X", "m", "n", "x", "Mi", "mC", "MM", "G", "C", "GM", "L", "LM",
                          "LM1", "LM1I", "Z", "Z<", "z", "zM", "zM1", "zM1<", "h", "ha", "a", "g",
                          "gL", "gR", "^", "^X", "u", "U", "U1", "U1M", "V", ":L", "E+", "7E-",
                          "Q", "q", "l", ">", "P", "@", "$", "s", "F", "B", ".", "-", "b", ":"};
    // New blocks for each command keep a failed run, or a memory it changed, from influencing the
    // next one.
    for (const char* c : cmds) {
        Blocks b;
        int r = b.run(c);
        EXPECT_TRUE(r == kro::kRetError || r == kro::kRetTextEnd || r == kro::kRetHostCommand ||
                    r == kro::kRetDate)
            << c << " -> " << r;
        if (r == kro::kRetError) {
            EXPECT_TRUE(b.err() >= 0 && b.err() <= 1000) << c;
        }
    }
}

TEST(KroHandover, TooLargeAndTooSmall) {
    Blocks b;
    EXPECT_EQ(b.run("1E300 D"), kro::kRetTextEnd);
    EXPECT_EQ(b.DllEr[kro::kErRangeFlag], 9);
    EXPECT_EQ(b.DReg[kro::kRegX], 0.001);
    // The division is done in long double because 1e600 does not exist as a double. The quotient,
    // near 1, can be cast.
    EXPECT_NEAR((double)(b.X() / 1e600L), 1.0, 1e-15);
    EXPECT_EQ(b.run("1E300 2 1E300 D"), kro::kRetTextEnd);
    EXPECT_EQ(b.DReg[kro::kRegY], 2.0);  // Y = 2 fits
    EXPECT_EQ(b.run("1E300 D 2"), kro::kRetTextEnd);
    EXPECT_EQ(b.DReg[kro::kRegX], 2.0);
    EXPECT_EQ(b.DReg[kro::kRegY], 2.0);  // Y too large: left unchanged from the last run
    // below 2^1024 but nearer to it than to the largest double: too large too
    EXPECT_EQ(b.run("1.797693134862315808E308"), kro::kRetTextEnd);
    EXPECT_EQ(b.DllEr[kro::kErRangeFlag], 9);
    EXPECT_EQ(b.DReg[kro::kRegX], 0.001);
    b.prepare("1.797693134862315808E308 2");
    // The marker 42 is set after prepare and just before the call, so finding it again proves that
    // this call did not write Y.
    b.DReg[kro::kRegY] = 42;
    EXPECT_EQ(b.call(), kro::kRetTextEnd);
    EXPECT_EQ(b.DReg[kro::kRegX], 2.0);
    EXPECT_EQ(b.DReg[kro::kRegY], 42.0);
    // The midpoint between the largest double and 2^1024 is about 1.7976931348623158079E308. This
    // text lies just below it and rounds down to the largest double, whereas the one ending in 808
    // lies above it.
    EXPECT_EQ(b.run("1.797693134862315807E308"), kro::kRetTextEnd);
    EXPECT_EQ(b.DllEr[kro::kErRangeFlag], 0);
    EXPECT_EQ(b.DReg[kro::kRegX], 1.7976931348623157e308);
    EXPECT_EQ(b.run("1E-300 D"), kro::kRetTextEnd);
    EXPECT_EQ(b.DllEr[kro::kErRangeFlag], 8);
    EXPECT_EQ(b.DReg[kro::kRegX], 0.0);
    EXPECT_NEAR((double)(b.X() / 1e-600L), 1.0, 1e-15);
}

// The host steers the next call through the entry code and the last consumed position, both kept
// in DllCtl. The calls in each group continue the same prepared text, so their order matters.
TEST(KroEntry, CodesTwoZeroAndOne) {
    Blocks b;
    // `2+` then a host command P, then entry 0 keeps the pending `+`.
    b.prepare("2+P 3=");
    EXPECT_EQ(b.call(), kro::kRetHostCommand);
    EXPECT_EQ(b.DllCtl[kro::kCtlCommand], 'P');
    EXPECT_EQ(b.DllCtl[kro::kCtlCommandNext], ' ');
    EXPECT_EQ(b.DllCtl[kro::kCtlLastConsumed], 3);
    EXPECT_EQ(b.call(), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 5.0L);
    // entry code 1 clears the pending operators
    b.prepare("2+P 3=");
    b.call();
    b.DllCtl[kro::kCtlEntryCode] = kro::kEntryAfterAt;
    EXPECT_EQ(b.call(), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 3.0L);
    // entry code 2: Y <- X, X <- DReg[kro::kRegX]
    b.prepare("7 J +1=");
    EXPECT_EQ(b.call(), kro::kRetHostCommand);
    EXPECT_EQ(b.DllCtl[kro::kCtlCommand], 'J');
    // J is the third character, but the position reported is 2, so it stops before the command.
    // For P above the position includes the command.
    EXPECT_EQ(b.DllCtl[kro::kCtlLastConsumed], 2);
    b.DReg[kro::kRegX] = 40;
    b.DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
    EXPECT_EQ(b.call(), kro::kRetTextEnd);
    // Entry code 2 puts the 40 supplied by the host into X, and the rest of the text adds 1.
    EXPECT_EQ(b.X(), 41.0L);
    // entry 11 at the caret / at a label
    b.prepare(":L3 9 E 4 5");
    b.DllCtl[kro::kCtlEntryCode] = kro::kEntryFullInitAt;
    // Position 7 is that of E, so the run begins behind it and sees 4 and 5, but neither the label
    // nor the 9.
    b.DllCtl[kro::kCtlLastConsumed] = 7;
    EXPECT_EQ(b.call(), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 5.0L);
    EXPECT_EQ(b.Y(), 4.0L);
    b.prepare(":L3 9 E 4 5");
    EXPECT_EQ(b.call(), kro::kRetEnd);
    EXPECT_EQ(b.DllCtl[kro::kCtlLastConsumed], 6);
    EXPECT_EQ(b.DllLblTbl[3], 2);
    b.DllCtl[kro::kCtlEntryCode] = kro::kEntryFullInitAt;
    // A label table entry can be used directly as a start position. Starting from it the run loads
    // the 9 and stops at E.
    b.DllCtl[kro::kCtlLastConsumed] = b.DllLblTbl[3];
    EXPECT_EQ(b.call(), kro::kRetEnd);
    EXPECT_EQ(b.X(), 9.0L);
}

// The comma is the third character and the halt reports position 2. While the stop word is set, a
// call returns without getting further. Clearing it and entering with the resume code takes the
// run past the comma to the 2.
TEST(KroEntry, StopWordAndHalt) {
    Blocks b;
    b.prepare("1 , 2");
    EXPECT_EQ(b.call(), kro::kRetHalt);
    EXPECT_EQ(b.DllCtl[kro::kCtlLastConsumed], 2);
    b.DllCtl[kro::kCtlStopWord] = 81;
    EXPECT_EQ(b.call(), kro::kRetStopWord);
    b.DllCtl[kro::kCtlStopWord] = 0;
    b.DllCtl[kro::kCtlEntryCode] = kro::kEntryResume;
    EXPECT_EQ(b.call(), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 2.0L);
}

// An endless loop is the simplest way to use up a budget: each call takes its 7 steps, leaves
// none, and adds 7 to the running total, which reaches 35 after five calls.
TEST(KroBudget, LoopReturnsTenAfterExactlyOtCnt) {
    Blocks b;
    b.prepare(":L1 G1", 7);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(b.call(), kro::kRetBudget);
        EXPECT_EQ(b.LReg[kro::kStepCount], 0);
        EXPECT_EQ(b.DReg[kro::kRegEngineCount], 7.0 * k);
    }
    // 1 2 3 4 5 with budget 2: the end check does not count
    b.prepare("1 2 3 4 5", 2);
    EXPECT_EQ(b.call(), kro::kRetBudget);
    EXPECT_EQ(b.X(), 2.0L);
    EXPECT_EQ(b.call(), kro::kRetBudget);
    EXPECT_EQ(b.X(), 4.0L);
    EXPECT_EQ(b.call(), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 5.0L);
    // The third call loads the 5 with one of its two steps and then meets the end of the text. The
    // total stays at 4, the steps of the two budgets that were used up.
    EXPECT_EQ(b.LReg[kro::kStepCount], 1);
    EXPECT_EQ(b.DReg[kro::kRegEngineCount], 4.0);
    // fraction and exponent parts do not count
    b.prepare("1.5E2 2", 1);
    EXPECT_EQ(b.call(), kro::kRetBudget);
    // The whole of 1.5E2 was read within a budget of one step, otherwise X would still be 1.5.
    EXPECT_EQ(b.X(), 150.0L);
}

// One text passes through all the graph return codes. The calls follow the order of the commands
// in it, so a command added in the middle needs its own call at the same place.
TEST(KroGraph, ParametersAndCodes) {
    Blocks b;
    b.prepare("3 gx -4 gy 5 gz 255 gc gP 1 gp gX gY gZ -2 gLx 7 gRz gLX gRZ 9 gLc 3 gLC gC gJ gS gSL gs gsL gE");
    EXPECT_EQ(b.call(), kro::kRetPlot2D);
    EXPECT_EQ(b.GrfPrm[kro::kGrfColour], 255.0);
    EXPECT_EQ(b.GrfPrm[kro::kGrfX], 3.0);
    EXPECT_EQ(b.GrfPrm[kro::kGrfY], -4.0);
    EXPECT_EQ(b.GrfPrm[kro::kGrfZ], 5.0);
    EXPECT_EQ(b.call(), kro::kRetPlot3D);
    EXPECT_EQ(b.call(), kro::kRetSecondColour);
    // The text stores -2 with gLx and the parameter holds 2, so the sign is dropped.
    EXPECT_EQ(b.GrfPrm[kro::kGrfLeft], 2.0);
    EXPECT_EQ(b.GrfPrm[kro::kGrfRight + 2], 7.0);
    EXPECT_EQ(b.GrfPrm[kro::kGrfSecondColour], 9.0);
    EXPECT_EQ(b.Y(), 7.0L);  // gRZ recalled 7 after gLX recalled 2, then 9
    EXPECT_EQ(b.X(), 9.0L);
    EXPECT_EQ(b.call(), kro::kRetSecondColour16);
    EXPECT_EQ(b.call(), kro::kRetColour16);
    EXPECT_EQ(b.call(), kro::kRetGraphJ);
    EXPECT_EQ(b.call(), kro::kRetGraph2D);
    // The position counts characters from 1 and the bytes are indexed from 0, so this index gives
    // the next unread character: S is still ahead after gS, and L after gSL.
    EXPECT_EQ(b.bytes[b.DllCtl[kro::kCtlLastConsumed]], 'S');
    EXPECT_EQ(b.call(), kro::kRetGraph2DL);
    EXPECT_EQ(b.bytes[b.DllCtl[kro::kCtlLastConsumed]], 'L');
    EXPECT_EQ(b.call(), kro::kRetGraph3D);
    EXPECT_EQ(b.call(), kro::kRetGraph3DL);
    EXPECT_EQ(b.call(), kro::kRetGraphEnd);
    EXPECT_EQ(b.call(), kro::kRetTextEnd);
}

// Each output command returns to the host with X already copied to DReg, so the values 5 and 7 can
// be read between calls. The second character of $Y and @D is passed along as the following
// command character.
TEST(KroHost, OutputCommandsAndHandOvers) {
    Blocks b;
    b.prepare("5`6'7\"$Y @D 8 T");
    EXPECT_EQ(b.call(), kro::kRetShowX);
    EXPECT_EQ(b.DReg[kro::kRegX], 5.0);
    EXPECT_EQ(b.call(), kro::kRetPrintX);
    EXPECT_EQ(b.call(), kro::kRetRecordX);
    EXPECT_EQ(b.DReg[kro::kRegX], 7.0);
    EXPECT_EQ(b.call(), kro::kRetDate);
    EXPECT_EQ(b.DllCtl[kro::kCtlCommandNext], 'Y');
    EXPECT_EQ(b.call(), kro::kRetHostCommand);
    EXPECT_EQ(b.DllCtl[kro::kCtlCommand], '@');
    EXPECT_EQ(b.DllCtl[kro::kCtlCommandNext], 'D');
    EXPECT_GT(b.DllCtl[kro::kCtlVersion], 0);
    EXPECT_EQ(b.call(), kro::kRetHostCommand);
    EXPECT_EQ(b.DllCtl[kro::kCtlCommand], 'T');
    // T is the fifteenth character, and the position again stops one short of the command.
    EXPECT_EQ(b.DllCtl[kro::kCtlLastConsumed], 14);
    for (char c : std::string("Jj#%&")) {
        std::string t = "1 ";
        t += c;
        b.prepare(t);
        EXPECT_EQ(b.call(), kro::kRetHostCommand);
        EXPECT_EQ(b.DllCtl[kro::kCtlCommand], c);
        EXPECT_EQ(b.DllCtl[kro::kCtlLastConsumed], 2);
    }
    b.prepare("1 Vq");
    EXPECT_EQ(b.call(), kro::kRetHostCommand);
    EXPECT_EQ(b.DllCtl[kro::kCtlCommand], 'V');
    EXPECT_EQ(b.DllCtl[kro::kCtlLastConsumed], 2);
}

// The split takes X apart into leading digits, following digits and a decimal exponent, and leaves
// the exponent in X.
TEST(KroSplit, DecimalSplit) {
    Blocks b;
    b.run("123456.7 >");
    EXPECT_EQ(b.X(), 5.0L);
    // A single > rounds a value of this size to an integer, so 123456.7 gives 123457, while the
    // exponent 5 still describes the value itself.
    EXPECT_EQ(b.LX(), 123457);
    EXPECT_EQ(b.LReg[kro::kSplitLead], 123457);
    EXPECT_EQ(b.LReg[kro::kSplitNext], 0);
    b.run("123456.7 > >A");
    EXPECT_EQ(b.X(), 123457.0L);
    b.run("1.5E20 >>");
    EXPECT_EQ(b.X(), 20.0L);
    EXPECT_EQ(b.LReg[kro::kSplitLead], 150000000);
    EXPECT_EQ(b.LReg[kro::kSplitNext], 0);
    // The double form takes two groups of nine digits, so 1/3 = 3.33...E-1 yields 333333333 twice
    // and the exponent -1. The single form further down rounds 1/3 to the integer 0 and reports
    // exponent 0.
    b.run("1/3= >>");
    EXPECT_EQ(b.LReg[kro::kSplitLead], 333333333);
    EXPECT_EQ(b.LReg[kro::kSplitNext], 333333333);
    EXPECT_EQ(b.LReg[kro::kSplitExp], -1);
    EXPECT_EQ(b.X(), -1.0L);
    b.run("1/3= >");
    EXPECT_EQ(b.LReg[kro::kSplitLead], 0);
    EXPECT_EQ(b.LReg[kro::kSplitExp], 0);
    b.run("-1.5E20 >");
    // The sign goes with the leading digits. The value is too large for a 32-bit integer, so its
    // first nine digits are kept and 20 is the exponent.
    EXPECT_EQ(b.LReg[kro::kSplitLead], -150000000);
    EXPECT_EQ(b.LReg[kro::kSplitExp], 20);
    b.run("1.5E20 >> >B >C");
    EXPECT_EQ(b.X(), 20.0L);
}
