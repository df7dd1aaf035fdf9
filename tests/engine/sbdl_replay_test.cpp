// Loops run inside one call replay commands decoded on their first pass.
// Every program here is driven twice or more: once with a budget of one
// command per call, where nothing is ever replayed, and with budgets that
// let loops repeat within a call. Everything the engine leaves behind must
// be the same: return code, outputs, registers, memories, error block,
// position, step count and the text itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kro_harness.h"

using kt::Blocks;

namespace {

struct Outcome {
    int code = 0;
    std::vector<double> outputs;
    std::vector<uint8_t> regs;  // X, Y, SX as stored
    std::vector<int32_t> M, L, ER;
    std::vector<double> N;
    std::vector<int32_t> XM;
    int32_t lastConsumed = 0;
    double steps = 0;
    std::vector<uint8_t> text;
};

Outcome runWith(const std::string& text, int budget, void (*setup)(Blocks&) = nullptr) {
    Blocks k;
    k.prepare(text, budget);
    if (setup) setup(k);
    k.outputs.clear();
    Outcome o;
    o.code = k.drive();
    o.outputs = k.outputs;
    const uint8_t* r = reinterpret_cast<const uint8_t*>(k.DllReg.data());
    o.regs.assign(r, r + 30);
    o.M.assign(k.MMem.begin(), k.MMem.begin() + 40);
    o.L.assign(k.LReg.begin(), k.LReg.begin() + 11);
    o.L[kro::kStepCount] = 0;  // compared through the total below
    o.L[kro::kStepBudget] = 0;
    o.ER.assign(k.DllEr.begin(), k.DllEr.begin() + 10);
    o.N.assign(k.NMem.begin(), k.NMem.begin() + 20);
    o.XM.assign(k.DllXMem.begin(), k.DllXMem.begin() + 60);
    // a skip beyond the end leaves the position there; the next call takes
    // it back to the last index
    o.lastConsumed = std::min(k.DllCtl[kro::kCtlLastConsumed], static_cast<int32_t>(text.size()) - 1);
    o.steps = k.DReg[kro::kRegEngineCount] + k.LReg[kro::kStepCount];
    o.text = k.bytes;
    return o;
}

void expectSame(const Outcome& a, const Outcome& b, const std::string& what) {
    EXPECT_EQ(a.code, b.code) << what;
    EXPECT_EQ(a.outputs, b.outputs) << what;
    EXPECT_EQ(a.regs, b.regs) << what;
    EXPECT_EQ(a.M, b.M) << what;
    EXPECT_EQ(a.L, b.L) << what;
    EXPECT_EQ(a.ER, b.ER) << what;
    EXPECT_EQ(std::memcmp(a.N.data(), b.N.data(), a.N.size() * sizeof(double)), 0) << what;
    EXPECT_EQ(a.XM, b.XM) << what;
    EXPECT_EQ(a.lastConsumed, b.lastConsumed) << what;
    EXPECT_EQ(a.steps, b.steps) << what;
    EXPECT_EQ(a.text, b.text) << what;
}

// a pseudo-denormal (exponent 0, integer bit set) in X memory 5
void pseudoDenormal(Blocks& k) {
    uint8_t* p = reinterpret_cast<uint8_t*>(k.DllXMem.data()) + 50;
    std::memset(p, 0, 10);
    p[7] = 0x80;
    p[0] = 1;
}
// -0 in N memory 4
void negativeZeroN(Blocks& k) { k.NMem[4] = -0.0; }

struct Case {
    const char* name;
    const char* text;
    void (*setup)(Blocks&);
};

const Case kCases[] = {
    {"series", "0 x1 x2 200 x3\r\n:L1 X3 LX1I_ X1 D d xi2 G1 _\r\nX2 E", nullptr},
    {"sieve",
     "3 m2 0 m1\r\n:L1\r\n21 m3 219 m7\r\n:L2 MI3 1 mM3 M3 zM7>_ G2 _\r\n21 m3\r\n"
     ":L3 MI3 MM3 Z=_ G6 _ M3 - 20= D+20= m4 M3 - 20= m5\r\n"
     ":L4 0 mM4 M4+M5= m4 219 zM4<=_ G4 _\r\n:L6 35 zM3<_ G3 _\r\n0 m6 21 m3\r\n"
     ":L7 MI3 MM3 mi6 219 zM3<_ G7 _\r\nMI1 M1 zM2>_ G1 _\r\nM6 E",
     nullptr},
    // sums and differences of M memories and integer literals, LX stored
    // after them, next to forms that must not be taken as such a sum
    {"integer sums", "2147483000 m8\r\n:L1 MI1 M1+M2= m3 M3 - 7 = mi4 M4-M1= m6 M1 + 1025 = xi5 M8 + M8 = m9 "
     "M8 - 2147483647 = mi10 0 - M8 = m11 M11 - M8 = m12 M1 + 2.5 = m13 2 * M1 + M2 = m14 M1 - M2 * 3 = m15 "
     "MM1 + M2 = m16 M1 + MM1 = m17 M2 + 0 = m18 Z=_ MI2 _ M6 + M1 = mi2 12 zM1<_ G1 _\r\nM6 E", nullptr},
    {"literals", ":L1 MI1 -12.5 x2 3.25E2 x3 0.000125 n1 -7 ni2 4 mi3 M1 6 zM1<_ G1 _\r\nX2 E", nullptr},
    {"stores", ":L1 MI1 2.5 xi4 xd5 xC6 mC7 nC8 ni9 nd10 M7 M8 N9 mi11 md12 5 zM1<_ G1 _\r\nX6 E", nullptr},
    {"memory kinds", ":L1 NI1 XI2 MD3 Nd4 Xi5 NC6 N1 X2 M3 zN1<_ G1 _\r\n5 zX2>=_ G1 _\r\nN4 E", nullptr},
    {"pending operators", ":L1 MI1 2 + 3 * 4 - M1 / 2 = x1 M1 * 1.5 = xi2 9 zM1<_ G1 _\r\nX2 E", nullptr},
    {"brackets and functions", ":L1 MI1 ( M1 + 1 ) D r | ~ d xi3 7 zM1<_ G1 _\r\nX3 E", nullptr},
    {"divide by zero in a loop", "3 m1\r\n:L1 1 / M1 = xi2 MD1 G1 _", nullptr},
    {"reciprocal of zero in a loop", "4 m1\r\n:L1 M1 d xi2 MD1 G1", nullptr},
    {"loop command with digit skip", "5 m2\r\n:L1 MI1 M2 LM1I5 G1 _ 1 2 3 4 5 6\r\nM1 E", nullptr},
    {"skip past the end", "4 m2\r\n:L1 M2 LM1I9 G1", nullptr},
    {"unclosed skip", "4 m2\r\n:L1 M2 LM1I_ G1", nullptr},
    {"compare equal and or-equal", ":L1 MI1 3 zM1=_ MI2 _ 5 zM1>=_ MI3 _ 4 zN1<=_ MI4 _ 8 zM1<_ G1 _\r\nM3 E",
     nullptr},
    {"Z on X", ":L1 MI1 M1 - 6 = Z<_ G1 _ Z=_ G1 _ M1 E", nullptr},
    {"tiny values go to zero", ":L1 1E-4900 x1 40 m1\r\n:L2 X1 * 1E-3 = x1 MD1 0 zM1>_ G2 _\r\nX1 E", nullptr},
    {"tiny products", ":L1 1E-4920 x1 1E-10 x2 30 m1\r\n:L2 X1 * X2 = xi3 X1 D x4 MD1 0 zM1>_ G2 _\r\nX3 E",
     nullptr},
    // operators met with nothing pending, right after values that are zero
    // in some form: X must reach the memories as +0
    {"operators after zeros", ":L1 MI1 N4 + N4 = x6 N4 - 0 = xi7 0 ~ * 5 = xi8 N4 = x9 N4 / 3 = xi9 4 zM1<_ G1 _\r\nX6 E",
     negativeZeroN},
    {"pseudo-denormal recalled", ":L1 MI1 X5 x6 X5 + 1 = xi7 4 zM1<_ G1 _\r\nX7 E", pseudoDenormal},
    {"negative zero recalled", ":L1 MI1 N4 x6 N4 Z=_ xi7 4 zM1<_ G1 _\r\nX7 E", negativeZeroN},
    {"indirect addresses", "10 m1\r\n:L1 MI1 MM1 mM1 M1 xM1 XM1 14 zM1<_ G1 _\r\nX13 E", nullptr},
    {"calls and returns", ":L1 MI1 C5 7 zM1<_ G1 _\r\nM2 E\r\n:L5 MI2 M1 mi3 R", nullptr},
    {"comments and blanks", ":L1   MI1 ; note\r\n  \r\n 4 zM1<_ G1 _ ; more\r\nM1 E", nullptr},
    {"outputs inside the loop", ":L1 MI1 M1 ` ' 3 zM1<_ G1 _\r\nM1 E", nullptr},
    {"bad address inside the loop", "1990 m1\r\n:L1 MI1 XM1 G1", nullptr},
    {"indirect address running past the top", "1045 m1\r\n:L1 MI1 XM1 xiM1 G1", nullptr},
    {"indirect address running below zero", "3 m1\r\n:L1 MD1 MM1 mM1 NM1 G1", nullptr},
    {"indirect sub-forms", "10 m1 2 m2\r\n:L1 MI1 MIM2 miM1 mdM2 mCM1 NIM1 niM2 nCM1 XDM2 xdM1 xCM2 NM1 XM2 "
                           "16 zM1<_ G1 _\r\nX12 N11 M12 E", nullptr},
    {"pending division by zero before *", "3 m1\r\n:L1 5 / M1 * 2 = xi2 MD1 G1 _", nullptr},
    {"pending division by zero before -", "3 m1\r\n:L1 5 / M1 - 2 = xi2 MD1 G1 _", nullptr},
    {"pending division by zero before /", "3 m1\r\n:L1 5 / M1 / 2 = xi2 MD1 G1 _", nullptr},
    {"pending division by zero before D", "3 m1\r\n:L1 5 / M1 D = xi2 MD1 G1 _", nullptr},
    {"decoded and not decoded commands alternating",
     ":L1 MI1 M1 ( 2 ) + ( M1 ) = xi2 r xi3 M1 ~ xi4 9 zM1<_ G1 _\r\nX2 E", nullptr},
    // forms read from the text before they first run: numbers with and
    // without fractions or exponents, signs, sub-letters, labels and
    // comments, and forms that fail only once they are reached
    {"number and address forms read ahead",
     ":L1 MI1 12. x1 -0 xi2 7.25E1 xi3 1.5E+2 xi3 0.5E-1 xi3 -.5 xi4 -3.75 xi4 2147483648 xi5 "
     "-2147483649 xi5 12345678901234567890123 xi6 Md2 mI3 MC4 nD5 xI6 :7 ;;x\r\n _ MI2 N2 X3 "
     "Z==_ MI9 _ zM1=4 1 2 3 4 7 zM1>=_ G1 _\r\nX3 E",
     nullptr},
    {"forms that fail when reached", ":L1 MI1 2 zM1<_ G1 _ M20051 E", nullptr},
    {"jump to a missing label when reached", ":L1 MI1 2 zM1<_ G1 _ G7 E", nullptr},
    {"loop command on a memory past the top", ":L1 MI1 2 zM1<_ G1 _ LX1051I_ E", nullptr},
    // runs read ahead across jumps: onto a form that fails, onto the run's
    // own start, and onto a label whose commands are read in another run
    {"jump onto a form that fails", ":L1 MI1 3 zM1<_ G2 _ G1 _\r\n:L2 MI2 2 zM2<_ G1 _ X1051 E", nullptr},
    {"jump onto its own run", "7 m2\r\n:L1 MI1 MD2 M2 Z=_ G9 _ G1 _\r\n:L9 M1 E", nullptr},
    {"jumps between two runs", ":L1 MI1 G3 _\r\n:L2 MI2 5 zM2<_ G4 _ G1 _\r\n:L3 3 zM1<_ G1 _ G2\r\n:L4 M1 E", nullptr},
    // loop bodies longer than the table: entries replace each other
    {"long loop body", ":L1 MI1 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 9 zM1<_ G1 _\r\nX2 E", nullptr},
    {"two long loops", ":L1 MI1 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 N1 ni3 25 zM1<_ G1 _\r\n:L2 MI4 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 1 xi2 30 zM4<_ G2 _\r\nX2 N3 E", nullptr},
};

TEST(KroReplay, SameStateWithAndWithoutRepeatsInOneCall) {
    for (const Case& c : kCases) {
        Outcome one = runWith(c.text, 1, c.setup);
        for (int budget : {2, 3, 7, 500, 100000}) {
            Outcome o = runWith(c.text, budget, c.setup);
            expectSame(one, o, std::string(c.name) + ", budget " + std::to_string(budget));
        }
    }
}

// Commands whose positions fall on the same table entry, so that a later
// command replaces an entry that an earlier one was chained to. The blanks
// put the command after "MI4" on the entry of the command after "MI3" (the
// table has 256 entries keyed by position).
// Loop bodies with more commands than one call keeps entries for: the
// entries are given up and made again while the loops run.
TEST(KroReplay, LoopBodiesBeyondTheEntriesOfACall) {
    std::string body;
    for (int k = 0; k < 700; ++k) body += k % 7 ? " MI2 M2 xi3" : " M2 - 3 = xi3";
    const std::string texts[] = {
        ":L1 MI1" + body + " 4 zM1<_ G1 _\r\nX3 E",
        // the same commands with few positions sharing a slot
        ":L1 MI1" + body.substr(0, 300) + " 40 zM1<_ G1 _\r\nX3 E",
    };
    for (const std::string& text : texts) {
        const Outcome one = runWith(text, 1);
        for (int budget : {2, 9, 600, 100000})
            expectSame(one, runWith(text, budget), std::to_string(text.size()) + " bytes, budget " + std::to_string(budget));
    }
}

TEST(KroReplay, ReplacedEntriesInsideRepeatedLoops) {
    struct {
        const char* name;
        const char* head;
        int blanks;
        const char* tail;
    } cases[] = {
        {"inner loop, then a command on the same entry",
         ":L1 MI1 0 m2\r\n:L2 MI3 5 xi5 MI2 3 zM2<_ G2 _", 230, "MI4 7 xi6 4 zM1<_ G1 _\r\nX5 X6 E"},
        {"jump target replaced", ":L1 MI1 0 m2\r\n:L2 MI3 MI2 3 zM2<_ G2 _", 232, "MI4 7 xi6 12 zM1<_ G1 _\r\nX6 E"},
        {"replaced many times", ":L1 MI1 0 m2\r\n:L2 MI3 5 xi5 MI2 3 zM2<_ G2 _", 230,
         "MI4 7 xi6 MI2 2 zM2<_ G1 _ 40 zM1<_ G1 _\r\nX5 X6 E"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(c.head) + std::string(static_cast<size_t>(c.blanks), ' ') + c.tail;
        Outcome one = runWith(text, 1);
        for (int budget : {2, 7, 500, 100000}) {
            Outcome o = runWith(text, budget);
            expectSame(one, o, std::string(c.name) + ", budget " + std::to_string(budget));
        }
    }
}

// A loop that rewrites one of its own literals with `u;`: the literal must
// be read again after the rewrite.
TEST(KroReplay, TextRewrittenInsideTheLoop) {
    struct {
        const char* text;
        int32_t m1;
    } cases[] = {
        // first pass adds 1, the rewritten line adds 7 twice
        {":L1 0 m1 0 m3\r\n:L5 1 mi1\r\n5 u;7\r\nMI3 3 zM3<_ G5 _\r\nM1 E", 15},
        // the rewrite happens on the second pass only
        {":L1 0 m1 0 m3\r\n:L5 2 mi1\r\nMI3 M3 2 zM3=_ G6 _ G7 _\r\n:L6 5 u;9\r\n:L7 4 zM3<_ G5 _\r\nM1 E",
         2 + 2 + 9 + 9},
        // a rewrite of the loop's own compare line that ends it early
        {":L1 0 m1\r\n:L5 9 zM1<_ G8 _\r\nM1 E\r\n:L8 MI1 2 zM1=_ G9 _ G5\r\n:L9 5 u;1\r\nG5", 2},
    };
    for (const auto& c : cases) {
        for (int budget : {1, 4, 100000}) {
            Blocks k;
            k.prepare(c.text, budget);
            k.drive();
            EXPECT_EQ(k.MMem[1], c.m1) << c.text << " budget " << budget;
        }
    }
}

// Step counts and the position kept for the next call, when a call ends on
// its budget in the middle of a loop.
TEST(KroReplay, BudgetReturnsMidLoop) {
    const std::string text = "0 x1 x2 200 x3\r\n:L1 X3 LX1I_ X1 D d xi2 G1 _\r\nX2 E";
    struct {
        int budget;
        int32_t pos;  // DllCtl[kro::kCtlLastConsumed] after the first call
    } cases[] = {
        {5, 13},   // after "x3"
        {6, 18},   // after the label
        {7, 21},   // after "X3"
        {8, 27},   // the loop command ran, X1 = 1: on its skip operand
        {12, 38},  // after "xi2"
        {13, 18},  // the jump lands on label 1
        {19, 38},  // the second pass
    };
    for (const auto& c : cases) {
        Blocks k;
        k.prepare(text, c.budget);
        EXPECT_EQ(k.call(), kro::kRetBudget) << c.budget;
        EXPECT_EQ(k.DllCtl[kro::kCtlLastConsumed], c.pos) << c.budget;
        EXPECT_EQ(k.DReg[kro::kRegEngineCount], c.budget);
        EXPECT_EQ(k.LReg[kro::kStepCount], 0);
    }
    Blocks k;
    EXPECT_EQ(k.run(text, 100000), kro::kRetEnd);
    // five commands and the label in front, seven per term, the last pass
    // (X3 and the loop command) and "X2 E"
    EXPECT_EQ(k.DReg[kro::kRegEngineCount] + k.LReg[kro::kStepCount], 5 + 1 + 7 * 200 + 2 + 2);
}

// A call whose budget ends inside a sum of two M memories that has been
// met often enough to run as one operation: the call stops after exactly
// its budget, at the same command as single steps do.
TEST(KroReplay, BudgetEndsInsideAnIntegerSum) {
    const std::string text = "5 m2\r\n:L1 MI1 M1+M2= m3 M3 - 1 = m4 G1";
    for (int budget = 30; budget <= 60; ++budget) {
        Blocks k;
        k.prepare(text, budget);
        EXPECT_EQ(k.call(), kro::kRetBudget) << budget;
        EXPECT_EQ(k.DReg[kro::kRegEngineCount], budget) << budget;
        Blocks one;
        one.prepare(text, 1);
        for (int n = 0; n < budget; ++n) ASSERT_EQ(one.call(), kro::kRetBudget) << budget;
        EXPECT_EQ(k.DllCtl[kro::kCtlLastConsumed], one.DllCtl[kro::kCtlLastConsumed]) << budget;
        EXPECT_EQ(k.LReg[kro::kLX], one.LReg[kro::kLX]) << budget;
        EXPECT_EQ(std::vector<int32_t>(k.MMem.begin(), k.MMem.begin() + 5),
                  std::vector<int32_t>(one.MMem.begin(), one.MMem.begin() + 5))
            << budget;
    }
}

// An error in a command met again inside one call reports the same command
// and position as on its first execution.
TEST(KroReplay, ErrorsInsideRepeatedCommands) {
    struct {
        const char* text;
        int num;
        int32_t at;  // DllEr[kro::kErPosition], one past the index
        int32_t cmd;
    } cases[] = {
        {"3 m1\r\n:L1 1 / M1 = xi2 MD1 G1 _", 0, 18, '='},
        {"4 m1\r\n:L1 M1 d xi2 MD1 G1", 0, 14, 'd'},
        {"3 m1\r\n:L1 1 / M1 + 2 = MD1 G1 _", 0, 18, '+'},
        {"1990 m1\r\n:L1 MI1 XM1 G1", 73, 20, 'X'},
    };
    for (const auto& c : cases) {
        for (int budget : {1, 100000}) {
            Blocks k;
            EXPECT_EQ(k.run(c.text, budget), 900) << c.text;
            EXPECT_EQ(k.DllEr[kro::kErNumber], c.num) << c.text;
            EXPECT_EQ(k.DllEr[kro::kErPosition], c.at) << c.text;
            EXPECT_EQ(k.DllEr[kro::kErCommand], c.cmd) << c.text;
        }
    }
}

}  // namespace
