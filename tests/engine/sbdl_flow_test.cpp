// Control flow, text data commands, long-number block commands, runs driven
// to their end and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "kro_harness.h"

using kt::Blocks;

// The left side of a comparison is zero or the named memory, and X is the right side. If it holds,
// the text goes on; if not, it skips to the next underscore. With 5, 0 < 5 holds and both 1 and 2
// are loaded. With -5, the 1 is skipped, so -5 is still in Y.
TEST(KroFlow, ComparisonsAndSkips) {
    Blocks b;
    EXPECT_EQ(b.run("5 Z<_ 1 _ 2"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 2.0L);
    EXPECT_EQ(b.Y(), 1.0L);
    EXPECT_EQ(b.run("-5 Z<_ 1 _ 2"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 2.0L);
    EXPECT_EQ(b.Y(), -5.0L);
    // digit skip: 10 characters after the skip operand
    EXPECT_EQ(b.run("1 Z>1 3456789ab 7"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 7.0L);
    EXPECT_EQ(b.Y(), 1.0L);
    EXPECT_EQ(b.run("1 Z<=_ 4 _"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 4.0L);
    EXPECT_EQ(b.run("0 Z>=_ 4 _"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 4.0L);
    EXPECT_EQ(b.run("0 Z=_ 4 _"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 4.0L);
    b.MMem[3] = 5;
    EXPECT_EQ(b.run("5 zM3=_ 4 _"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 4.0L);
    b.NMem[3] = 0.1;
    EXPECT_EQ(b.run("0.1 zN3=_ 4 _"), kro::kRetTextEnd);  // X rounded to a double first
    EXPECT_EQ(b.X(), 4.0L);
    EXPECT_EQ(b.run("0.1 x3 0.1 zX3=_ 4 _"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 4.0L);
    EXPECT_EQ(b.run("6 zM3<_ 4 _"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 4.0L);
    // M3 is 5, and 5 < 4 does not hold, so the 9 is skipped and X keeps the 4 it was loaded with.
    EXPECT_EQ(b.run("4 zM3<_ 9 _"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 4.0L);
}

TEST(KroFlow, LoopsJumpsCalls) {
    Blocks b;
    // sum 1..10 with an M counter: LM1I compares X with M1
    b.MMem[1] = 0;
    // The counter runs from 0 and the body sees 1 to 10, which adds up to 55. When M1 has reached
    // 10 the loop leaves without another increment, so M1 ends at 10 and not 11.
    EXPECT_EQ(b.run("0 x1 :L1 10 LM1I_ M1 xi1 G1 _ X1"), kro::kRetTextEnd) << b.err();
    EXPECT_EQ(b.X(), 55.0L);
    EXPECT_EQ(b.MMem[1], 10);
    // step * adds M0
    b.MMem[0] = 3;
    b.MMem[1] = 0;
    // With M0 = 3 the counter goes 0, 3, 6, 9 and stops at the bound of 9.
    EXPECT_EQ(b.run(":L1 9 LM1*_ G1 _ M1"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 9.0L);
    // call and return
    EXPECT_EQ(b.run("1 C7 2 E :L7 5 R"), kro::kRetEnd);
    EXPECT_EQ(b.X(), 2.0L);
    EXPECT_EQ(b.Y(), 5.0L);
    EXPECT_EQ(b.DllRtnStk[kro::kRtnDepth], 0);
    // indirect jump
    b.MMem[5] = 8;
    EXPECT_EQ(b.run("GM5 1 E :L8 2 E"), kro::kRetEnd);
    EXPECT_EQ(b.X(), 2.0L);
    // labels after :: are not defined
    EXPECT_EQ(b.run("G2 :: :L2"), kro::kRetError);
    EXPECT_EQ(b.err(), 7);
    // 100 nested calls are fine, the 101st fails
    std::string t = "0 x1 :L1 XI1 X1 zX2>_ C1 _ E";
    // X1 counts the entries and a further call is made while X2 is greater. With 101 the calls
    // happen at X1 = 1 to 100, with 102 once more.
    b.setSlot(b.DllXMem, 2, 101);
    EXPECT_EQ(b.run(t), kro::kRetEnd) << b.err();
    // Each call takes four entries on the return stack, so 100 open calls give a depth of 400.
    EXPECT_EQ(b.DllRtnStk[kro::kRtnDepth], 400);
    b.setSlot(b.DllXMem, 2, 102);
    EXPECT_EQ(b.run(t), kro::kRetError);
    EXPECT_EQ(b.err(), 9);
    // brackets keep pending operators of the outer level
    EXPECT_EQ(b.run("2+3*(4 - 1)="), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 11.0L);
    EXPECT_EQ(b.run("((((1+2)*3)+4)*5)="), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 65.0L);
    EXPECT_EQ(b.LReg[kro::kOpsStackTop], 200);
}

TEST(KroText, UWritesIntoTheByteCopyAndUReads) {
    Blocks b;
    // `u;` overwrites the data after label 4, U then reads it back.
    std::string t = "4 u;77 -5 9\r\n4 U1M3 E\r\n:L4 10 20 30 40";
    EXPECT_EQ(b.run(t), kro::kRetEnd) << b.err();
    EXPECT_EQ(b.MMem[1], 77);
    EXPECT_EQ(b.MMem[2], -5);
    EXPECT_EQ(b.MMem[3], 90);  // "77 -5 9" replaced "10 20 3"
    // The commands work on the engine's byte copy, so the result is read from there. The text t
    // still holds the original data after label 4.
    std::string after(reinterpret_cast<char*>(b.bytes.data()), t.size());
    EXPECT_EQ(after.substr(after.size() - 15), ":L4 77 -5 90 40");
    // U storing a list of values into memory
    EXPECT_EQ(b.run("4 U0M2 E :L4 10, -20; comment\r\n 30"), kro::kRetEnd) << b.err();
    EXPECT_EQ(b.MMem[0], 10);
    EXPECT_EQ(b.MMem[1], -20);
    EXPECT_EQ(b.MMem[2], 30);
    EXPECT_EQ(b.run("4 U0N1 E :L4 10, -20"), kro::kRetEnd);
    EXPECT_EQ(b.NMem[1], -20.0);
    // A lower-case memory letter takes the bounds from N memories: N5 = 7 and N6 = 8, so 11 and 12
    // go to X7 and X8.
    b.NMem[5] = 7;
    b.NMem[6] = 8;
    EXPECT_EQ(b.run("4 U5x6 E :L4 11 12"), kro::kRetEnd);
    EXPECT_EQ(b.XMem(7), 11.0L);
    EXPECT_EQ(b.XMem(8), 12.0L);
    EXPECT_EQ(b.run("4 U0X1100 E :L4 1"), kro::kRetError);
    EXPECT_EQ(b.err(), 73);
}

// ---- long numbers ----------------------------------------------------------

namespace {

// Independent big integers in base 10^9, as decimal strings at the end.
struct Big {
    std::vector<uint32_t> d{1};  // least significant first
    // Multiplies in place. A limb is below 10^9 and k below 2^32, so limb times k plus carry fits
    // into 64 bits. A carry left after the top limb adds new limbs.
    void mul(uint32_t k) {
        uint64_t c = 0;
        for (auto& x : d) {
            uint64_t v = uint64_t(x) * k + c;
            x = uint32_t(v % 1000000000);
            c = v / 1000000000;
        }
        while (c) { d.push_back(uint32_t(c % 1000000000)); c /= 1000000000; }
    }
    // The top limb is printed without padding and the others with nine digits, because their zeros
    // count: limbs 5 and 1 give 1000000005.
    std::string str() const {
        std::string s = std::to_string(d.back());
        char buf[16];
        for (size_t i = d.size() - 1; i-- > 0;) {
            snprintf(buf, sizeof buf, "%09u", d[i]);
            s += buf;
        }
        return s;
    }
};

// Reads n limbs of eight digits ending at index last, most significant first, and removes leading
// zeros. Limbs 0, 12 and 5 give 1200000005, and all zeros give 0. The first index, last - n + 1,
// must not be negative.
std::string limbsToString(const std::vector<int32_t>& M, int last, int n) {
    std::string s;
    char buf[16];
    for (int i = last - n + 1; i <= last; ++i) {
        snprintf(buf, sizeof buf, "%08d", M[i]);
        s += buf;
    }
    size_t p = s.find_first_not_of('0');
    return p == std::string::npos ? "0" : s.substr(p);
}

}  // namespace

// Multiplies a running product in place by 2, 3 and so on up to 1000. M3 holds 1000 and the loop
// repeats while M3 is greater than M1, so the last factor is 1000 itself. The block of 330 limbs
// has room for 2640 digits.
TEST(KroLong, ThousandFactorialWithVStar) {
    Blocks b;
    std::string t =
        "330 m50 1000 m51 2000 m52 2000 m54 1000 m53 670 m75 1000 m76 VZ\r\n"
        "1 m1000 1 m1 1000 m3\r\n"
        ":L1 MI1 M1 m2000 V* M1 zM3>_ G1 _ E";
    EXPECT_EQ(b.run(t), kro::kRetEnd) << b.err();
    Big f;
    for (uint32_t k = 2; k <= 1000; ++k) f.mul(k);
    std::string want = f.str();
    // The known length and digit sum of 1000! check the reference itself, so a fault in Big is not
    // mistaken for one in the engine.
    EXPECT_EQ(want.size(), 2568u);
    int digitSum = 0;
    for (char c : want) digitSum += c - '0';
    EXPECT_EQ(digitSum, 10539);
    // 331 limbs are compared, the 330 of the block and the one of the factor, so a stray limb
    // above the block would be noticed.
    EXPECT_EQ(limbsToString(b.MMem, 1000, 331), want);
}

// Blocks are addressed by their last, least significant limb: 202 with two limbs means M201 and
// M202. The addition is 10^16 - 1 plus 1, which clears both limbs and leaves the carry 1.
TEST(KroLong, AddSubtractCarries) {
    Blocks b;
    b.MMem[kro::kVLimbs] = 2;
    b.MMem[201] = 99999999;
    b.MMem[202] = 99999999;
    b.MMem[301] = 0;
    b.MMem[302] = 1;
    b.MMem[kro::kVAdd] = 202;
    b.MMem[kro::kVAdd + 1] = 302;
    b.MMem[kro::kVAdd + 2] = 402;
    EXPECT_EQ(b.run("V+"), kro::kRetTextEnd) << b.err();
    EXPECT_EQ(b.MMem[401], 0);
    EXPECT_EQ(b.MMem[402], 0);
    EXPECT_EQ(b.MMem[kro::kVCarry], 1);
    b.MMem[kro::kVSub] = 302;
    b.MMem[kro::kVSub + 1] = 202;
    b.MMem[kro::kVSub + 2] = 502;
    EXPECT_EQ(b.run("V-"), kro::kRetTextEnd);
    EXPECT_EQ(b.MMem[kro::kVCarry], -1);
    EXPECT_EQ(b.MMem[501], 0);
    EXPECT_EQ(b.MMem[502], 2);  // 1 - (10^16 - 1) + 10^16
    // The operands change places while the result address stays as it was. Now the difference is
    // positive, 9999999999999998, and the borrow is cleared.
    b.MMem[kro::kVSub] = 202;
    b.MMem[kro::kVSub + 1] = 302;
    EXPECT_EQ(b.run("V-"), kro::kRetTextEnd);
    EXPECT_EQ(b.MMem[kro::kVCarry], 0);
    EXPECT_EQ(b.MMem[501], 99999999);
    EXPECT_EQ(b.MMem[502], 99999998);
}

// Checks the identity (A * B + R) / B = A, which holds without remainder trouble as long as R is
// less than B. The fixed seed makes a failing trial repeatable.
TEST(KroLong, MultiplyThenDivideBack) {
    std::mt19937 rng(42);
    Blocks b;
    const int n = 40;
    for (int trial = 0; trial < 20; ++trial) {
        // Old limbs must go, since a shorter number in this trial would otherwise keep the top
        // limbs of a longer one.
        std::fill(b.MMem.begin(), b.MMem.end(), 0);
        // A: 20 limbs in the 40-limb block ending at 1000, B: 15 limbs ending at 2000
        int alen = 1 + rng() % 20, blen = 1 + rng() % 15;
        for (int i = 0; i < alen; ++i) b.MMem[1000 - i] = rng() % 100000000;
        for (int i = 0; i < blen; ++i) b.MMem[2000 - i] = rng() % 100000000;
        // A nonzero top limb keeps the divisor from being zero and makes it larger than R, which
        // has one limb less. With blen = 1, R is 0.
        if (b.MMem[2000 - blen + 1] == 0) b.MMem[2000 - blen + 1] = 1;
        b.MMem[kro::kVLimbs] = n;
        b.MMem[kro::kVMul] = 1000;
        b.MMem[kro::kVMul + 1] = 2000;
        b.MMem[kro::kVMul + 3] = 2000 - blen + 1;
        // A has at most 20 limbs and B at most 15, so the product needs no more than 35. The
        // addition and the division, which handle 40 limbs, therefore see all of it.
        b.MMem[kro::kVMul + 2] = 3000;  // product: n + blen limbs ending at 3000
        // remainder R < B at 4000, B as a 40-limb block at 2000
        for (int i = 0; i < blen - 1; ++i) b.MMem[4000 - i] = rng() % 100000000;
        b.MMem[kro::kVAdd] = 3000;
        b.MMem[kro::kVAdd + 1] = 4000;
        // The sum replaces the product at 3000, which is also where the division takes its
        // dividend.
        b.MMem[kro::kVAdd + 2] = 3000;
        b.MMem[kro::kVDiv] = 3000;
        b.MMem[kro::kVDiv + 1] = 2000;
        b.MMem[kro::kVDiv + 2] = 5000;
        ASSERT_EQ(b.run("V* V+ V/"), kro::kRetTextEnd) << b.err();
        // All 40 limbs are compared, so the quotient must also have zeros above the limbs of A.
        for (int i = 0; i < n; ++i) ASSERT_EQ(b.MMem[5000 - i], b.MMem[1000 - i]) << trial << " limb " << i;
    }
    // division by zero
    std::fill(b.MMem.begin(), b.MMem.end(), 0);
    b.MMem[kro::kVLimbs] = 3;
    b.MMem[kro::kVDiv] = 300;
    b.MMem[kro::kVDiv + 1] = 400;
    b.MMem[kro::kVDiv + 2] = 500;
    EXPECT_EQ(b.run("V/"), kro::kRetError);
    EXPECT_EQ(b.err(), 0);
}

// The blocks are used throughout, and each step changes just the parameters it needs. The order
// therefore matters: later errors rely on the valid values set before them.
TEST(KroLong, BlockErrorsAndCopies) {
    Blocks b;
    std::fill(b.MMem.begin(), b.MMem.end(), 0);
    b.MMem[kro::kVLimbs] = 1501;
    EXPECT_EQ(b.run("V+"), kro::kRetError);
    EXPECT_EQ(b.err(), 80);
    b.MMem[kro::kVLimbs] = 10;
    // A ten-limb block that ends at 105 begins at 96, which is rejected with 81.
    b.MMem[kro::kVAdd] = 105;
    b.MMem[kro::kVAdd + 1] = 300;
    b.MMem[kro::kVAdd + 2] = 400;
    EXPECT_EQ(b.run("V+"), kro::kRetError);
    EXPECT_EQ(b.err(), 81);
    EXPECT_EQ(b.DllEr[kro::kErFound], '+');
    b.MMem[kro::kVAdd] = -5;
    EXPECT_EQ(b.run("V+"), kro::kRetError);
    EXPECT_EQ(b.err(), 79);
    b.MMem[kro::kVAdd] = 20051;
    EXPECT_EQ(b.run("V+"), kro::kRetError);
    EXPECT_EQ(b.err(), 71);
    b.MMem[kro::kVMul] = 300;
    b.MMem[kro::kVMul + 1] = 400;
    // The second factor would run from 389 to 400, which is twelve limbs and more than the limb
    // count of 10.
    b.MMem[kro::kVMul + 3] = 389;
    b.MMem[kro::kVMul + 2] = 500;
    EXPECT_EQ(b.run("V*"), kro::kRetError);
    EXPECT_EQ(b.err(), 82);
    for (int i = 200; i < 210; ++i) b.MMem[i] = i;
    b.MMem[kro::kVCopyM] = 200;
    b.MMem[kro::kVCopyM + 1] = 209;
    b.MMem[kro::kVCopyM + 2] = 300;
    EXPECT_EQ(b.run("VC"), kro::kRetTextEnd);
    EXPECT_EQ(b.MMem[309], 209);
    b.MMem[kro::kVCopyM + 1] = 20051;
    b.MMem[kro::kVCopyM + 2] = 600;
    EXPECT_EQ(b.run("VC"), kro::kRetError);
    EXPECT_EQ(b.err(), 71);
    // The range is checked before copying starts, so the target has not received even the valid
    // part of the source.
    EXPECT_EQ(b.MMem[600], 0);
    b.MMem[kro::kVCopyM + 1] = -1;
    EXPECT_EQ(b.run("VC"), kro::kRetError);
    EXPECT_EQ(b.err(), 79);
    b.MMem[kro::kVClearM] = 300;
    b.MMem[kro::kVClearM + 1] = 305;
    EXPECT_EQ(b.run("VZ"), kro::kRetTextEnd);
    EXPECT_EQ(b.MMem[305], 0);
    // The range includes its end: 305 is cleared and 306 keeps the 206 copied to it earlier.
    EXPECT_EQ(b.MMem[306], 206);
    b.NMem[10] = 1.5;
    b.NMem[11] = 2.5;
    b.MMem[kro::kVCopyN] = 10;
    b.MMem[kro::kVCopyN + 1] = 11;
    b.MMem[kro::kVCopyN + 2] = 20;
    EXPECT_EQ(b.run("Vc"), kro::kRetTextEnd);
    EXPECT_EQ(b.NMem[21], 2.5);
    b.MMem[kro::kVClearN] = 20;
    // Equal first and last index is a range of one, so N20 is cleared and N21 stays.
    b.MMem[kro::kVClearN + 1] = 20;
    EXPECT_EQ(b.run("Vz"), kro::kRetTextEnd);
    EXPECT_EQ(b.NMem[20], 0.0);
    EXPECT_EQ(b.NMem[21], 2.5);
    b.MMem[kro::kVClearN + 1] = 2051;
    EXPECT_EQ(b.run("Vz"), kro::kRetError);
    EXPECT_EQ(b.err(), 72);
}

// ---- a run driven to its end ----------------------------------------------

TEST(KroDrive, RunToTheEndLikeTheProgram) {
    Blocks b;
    std::string t =
        "; outputs, a date, an @ command and a budget of 3\r\n"
        "0 m1 :L1 MI1 M1 ` M1 zM2>_ G1 _\r\n"
        "$Y 1+ @S 2= \" 5 '";
    b.MMem[2] = 5;
    b.prepare(t, 3);
    int r = b.drive();
    EXPECT_EQ(r, kro::kRetTextEnd);
    ASSERT_EQ(b.outputs.size(), 7u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(b.outputs[k], k + 1.0);
    EXPECT_EQ(b.outputs[5], 2.0);  // entry 1 after @ dropped the pending +
    EXPECT_EQ(b.outputs[6], 5.0);
    // With three steps per call the run is interrupted many times in the middle of the loop, and
    // the outputs above show that nothing is lost or repeated.
    EXPECT_GT(std::count(b.codes.begin(), b.codes.end(), kro::kRetBudget), 5);

}

// ---- bad input -------------------------------------------------------------

namespace {
// The return codes a call may give for arbitrary input. Any other value fails the test.
const std::set<int> kDocumented = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19,
                                   70, 90, 91, 99, 501, 900};
}

// Even trials draw from the command characters, so more of the texts get past the first character.
// Odd trials use any byte value. The seed is fixed, so a failing trial can be repeated.
TEST(KroBadInput, RandomBytesAndEntryCodes) {
    std::mt19937 rng(7);
    const int entries[] = {0, 1, 2, 7, 8, 9, 10, 11};
    const std::string alphabet = "0123456789+-*/=()[]MNXmnxIDidC.ELhbpe|~drsctalQq>^!BAFgGCRZz<>_;:uUVv@P$`'\"JT,%& \r\n";
    for (int trial = 0; trial < 3000; ++trial) {
        Blocks b;
        size_t len = 1 + rng() % 120;
        std::string t(len, ' ');
        for (auto& c : t) c = trial % 2 ? char(rng() & 0xFF) : alphabet[rng() % alphabet.size()];
        b.prepare(t, 500);
        b.DllCtl[kro::kCtlEntryCode] = entries[rng() % 8];
        // The start position stays inside the text, from 0 to its length minus one.
        b.DllCtl[kro::kCtlLastConsumed] = static_cast<int32_t>(rng() % len);
        // Random texts can loop forever. A budget of 500 steps and at most 50 calls bound each
        // trial, and three of the codes end it early.
        for (int k = 0; k < 50; ++k) {
            int r = b.call();
            ASSERT_TRUE(kDocumented.count(r)) << r;
            if (r == 900) {
                ASSERT_TRUE(b.err() >= 0 && b.err() <= 1000);
            }
            if (r == 91 || r == 99 || r == 900) break;
            if (r == 501) b.DllCtl[kro::kCtlEntryCode] = 9;
            if (r == 9 && b.DllCtl[kro::kCtlCommand] != '@' && b.DllCtl[kro::kCtlCommand] != 'P') {
                // the program would run the command; skip its character
            }
        }
    }
}

TEST(KroBadInput, NoLineEndsDuplicatesAndHugeText) {
    Blocks b;
    EXPECT_EQ(b.run("1 2 ; a comment without a line end"), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 2.0L);
    // Unlike a comment, the text of u; needs a line end after it, so this one fails.
    EXPECT_EQ(b.run("3 u;abc"), kro::kRetError);
    // every label defined twice: the later definition wins
    std::string t;
    for (int pass = 0; pass < 2; ++pass)
        for (int n = 0; n <= 10000; ++n) t += ":L" + std::to_string(n) + " " + std::to_string(pass) + " E\r\n";
    // The jump stands in front of all definitions and its target is the last label of each pass.
    // The second pass loads 1 where the first loads 0, so X shows which definition was taken.
    t = "G10000 " + t;
    EXPECT_EQ(b.run(t), kro::kRetEnd);
    EXPECT_EQ(b.X(), 1.0L);
    // a 100 MB text
    std::string big(100u * 1024 * 1024, ' ');
    // Both replacements keep the length, so the sum sits in the last four bytes and X = 5 requires
    // the whole text to be passed.
    big.replace(0, 2, "1 ");
    big.replace(big.size() - 4, 4, "2+3=");
    EXPECT_EQ(b.run(big), kro::kRetTextEnd);
    EXPECT_EQ(b.X(), 5.0L);
    std::string bigc(100u * 1024 * 1024, 'x');
    bigc[0] = ';';
    EXPECT_EQ(b.run(bigc), kro::kRetTextEnd);
    // empty text
    EXPECT_EQ(b.run(""), kro::kRetTextEnd);
}
