// libFuzzer target: commands replayed from the decode cache within one call
// must leave exactly the state the plain byte interpreter leaves.
//
// Every input is turned into a program text and run from identical blocks
// twice, side by side: with a budget of one command per call, where nothing
// is ever replayed, and with a budget B that lets loops repeat inside a
// call. After every call of the budget-B run the other run is brought to the
// same point and the two are compared there, until the program ends, fails,
// hands over something the drive does not answer, or S commands (a multiple
// of B) have run. Any difference traps after a report on stderr.
//
// Input layout: [budget hi] [budget lo] [start-state flags] tokens...
// Each token byte picks one entry of kTokens, so that labels, jumps, loop
// commands and their closing `_` come together into loops that actually run.
// FUZZ_REPLAY_SHOW=1 in the environment prints each decoded program.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kro.h"
#include "kro_blocks.h"

namespace {

constexpr int kMaxSteps = 5000;  // S at most: a few milliseconds per input
constexpr size_t kMaxTokens = 600;

// Six labels, so that the sieve of the replay test fits. Tokens ending in a
// line end close their line; labels open a new one.
constexpr const char* kTokens[] = {
    ":L1", ":L2", ":L3", ":L4", ":L5", ":L6", "G1", "G2", "G3", "G4", "G5", "G6",
    "C1", "C2", "C3", "C4", "R",
    "M1", "M2", "M3", "M4", "M5", "M6", "m0", "m1", "m2", "m3", "m4", "m5", "m6",
    "N1", "N2", "N3", "N4", "n1", "n2", "n3", "n4", "X1", "X2", "X3", "X4", "x0", "x1", "x2", "x3", "x4",
    "mi1", "mi2", "mi3", "mi4", "mi5", "mi6", "md1", "md2", "md3", "mC1", "mC2", "mC3",
    "ni1", "ni2", "nd1", "nd2", "nC1", "nC2", "xi1", "xi2", "xi3", "xd1", "xd2", "xC1", "xC2",
    "MI1", "MI2", "MI3", "MI4", "MD1", "MD2", "NI1", "NI2", "ND1", "XI1", "XI2", "XD1",
    "MM1", "MM2", "MM3", "MM4", "mM1", "mM2", "mM3", "mM4", "XM1", "XM2", "xM1", "xM2", "NM1", "nM1",
    "0", "1", "2", "3", "4", "-3", "-0", "2.5", "0.1", "20", "21", "35", "200", "219",
    "1E-4900", "1E-4931", "1E-2470", "1E-30", "1E4000", "-12.5", "0.5", "2147483647",
    "+", "-", "*", "/", "=", "D", "d", "(", ")", "r", "|", "~", "I",
    "LM1I_", "LM2I_", "LM3I_", "LM4I_", "LX1I_", "LX2I_", "LN1I_", "LM1D_", "LM2*_", "LN1*_", "LX2*_", "LM1I5", "LX1I3",
    "zM1<_", "zM2<_", "zM3<_", "zM4<_", "zM1>_", "zM2>_", "zM3>_", "zM4>_",
    "zM1<=_", "zM2<=_", "zM3<=_", "zM4<=_", "zM1>=_", "zM2>=_", "zM3>=_", "zM4>=_",
    "zM1=_", "zM2=_", "zX1<_", "zX1=_", "zX2<=_", "zX3>=_", "zN1=_", "zN1<_", "zN2>=_",
    "Z=_", "Z<_", "Z>_", "Z>=_", "Z=3", "_", "_", "_", "_",
    " ", "                ", "\r\n", "; x\r\n",
    "`", "'", "$", "u;7\r\n", "u; 1 m1\r\n",
};
constexpr size_t kTokenCount = sizeof kTokens / sizeof kTokens[0];
static_assert(kTokenCount <= 256);

std::string programText(const uint8_t* tokens, size_t n) {
    std::string t;
    bool lineStart = true;
    for (size_t k = 0; k < n && k < kMaxTokens; ++k) {
        const char* tok = kTokens[tokens[k] % kTokenCount];
        if (tok[0] == ':' && !lineStart) t += "\r\n";
        else if (!lineStart) t += ' ';
        t += tok;
        lineStart = t.back() == '\n';
    }
    if (!lineStart) t += ' ';
    t += 'E';
    return t;
}

// Start-state flags: values the tokens cannot write, or not quickly.
enum : uint8_t {
    kPseudoDenormalX3 = 1, kNegativeZeroN4 = 2, kDenormalX4 = 4, kHugeN2 = 8,
    kMaxIntM4 = 16, kTenM1 = 32, kTinyX2 = 64, kDenormalN1 = 128,
};

struct Blocks : kt::BlockVectors {
    std::vector<double> outputs;
    static constexpr int kNotCalled = -1;
    int code = kNotCalled;

    // set up as the program does at the start of a run, then entry code 10
    Blocks(const std::string& text, int budget, uint8_t flags) {
        bytes.assign(text.size() + kro::kBytePadding, 0);
        std::memcpy(bytes.data(), text.data(), text.size());
        DllEr[kro::kErCommand] = DllEr[kro::kErFound] = 48;
        DReg[kro::kRegX] = 0.001;
        DllCtl[kro::kCtlLastIndex] = static_cast<int32_t>(text.size()) - 1;
        DllCtl[kro::kCtlEntryCode] = kro::kEntryFullInit;
        LReg[kro::kStepBudget] = budget;

        uint8_t* xm = reinterpret_cast<uint8_t*>(DllXMem.data());
        if (flags & kPseudoDenormalX3) { xm[30] = 1; xm[37] = 0x80; }  // exponent 0, integer bit set
        if (flags & kDenormalX4) xm[40] = 1;
        if (flags & kTinyX2) setX(2, 1e-4930L);
        if (flags & kNegativeZeroN4) NMem[4] = -0.0;
        if (flags & kHugeN2) NMem[2] = 1e300;
        if (flags & kDenormalN1) NMem[1] = 5e-324;
        if (flags & kMaxIntM4) MMem[4] = 2147483647;
        if (flags & kTenM1) MMem[1] = 10;
    }
    void setX(int k, long double v) {
        std::memcpy(reinterpret_cast<uint8_t*>(DllXMem.data()) + 10 * k, &v, kro::kExtendedBytes);
    }
    void call() {
        DllEr[kro::kErRangeFlag] = 0;
        code = SbDl(12345, LReg.data(), DllCtl.data(), DllRtnStk.data(), DllEr.data(), DllLblTbl.data(),
                    MMem.data(), DllReg.data(), DllXMem.data(), NMem.data(), GrfPrm.data(), DReg.data(),
                    bytes.data());
    }
    double steps() const { return DReg[kro::kRegEngineCount] + LReg[kro::kStepCount]; }
    // X as the program reads it: the range flag, and the double copy only
    // while X is in range
    void recordOutput() {
        outputs.push_back(DllEr[kro::kErRangeFlag]);
        if (DllEr[kro::kErRangeFlag] != 9) outputs.push_back(DReg[kro::kRegX]);
    }

    // Answers the last return code as the program does, as far as the
    // replay test's drive does; false where the drive stops: codes it does
    // not answer, and the budget return that completes `total` commands.
    bool answer(double total) {
        switch (code) {
        case kNotCalled:
            return true;
        case kro::kRetBudget:
            return steps() < total;
        case kro::kRetPlot2D: case kro::kRetPlot3D: case kro::kRetColour16:
        case kro::kRetSecondColour: case kro::kRetSecondColour16:
            return true;
        case kro::kRetShowX: case kro::kRetPrintX: case kro::kRetRecordX:
            recordOutput();
            return true;
        case kro::kRetDate:
            LReg[kro::kLX] = 2024;
            DReg[kro::kRegX] = 2024;
            DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
            return true;
        case kro::kRetHostCommand:
            if (DllCtl[kro::kCtlCommand] != '@') return false;
            DllCtl[kro::kCtlEntryCode] = kro::kEntryAfterAt;
            return true;
        case kro::kRetHalt:
            DllCtl[kro::kCtlStopWord] = 81;
            return false;
        default:
            return false;
        }
    }
};

// Besides the engine's own coverage, the drive feeds libFuzzer what the
// program does: the characters at consecutive positions of the one-command
// run and how the run ended.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t gSeen[1 << 12];
void see(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = (a * 0x9E3779B1u) ^ (b * 0x85EBCA77u) ^ (c * 0xC2B2AE3Du);
    uint8_t& s = gSeen[(h ^ (h >> 15)) & (sizeof gSeen - 1)];
    if (s < 255) ++s;
}

std::string escaped(const std::string& t) {
    std::string e;
    for (char ch : t) {
        if (ch == '\r') e += "\\r";
        else if (ch == '\n') e += "\\n";
        else if (ch == '"' || ch == '\\') { e += '\\'; e += ch; }
        else e += ch;
    }
    return e;
}

int biasedExp(const std::vector<int32_t>& reg, int slot) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(reg.data()) + 10 * slot;
    return (p[8] | (p[9] << 8)) & 0x7FFF;
}

struct Check {
    const std::string& text;
    int budget;
    double total;
    uint8_t flags;

    [[noreturn]] void differs(const char* field, long index, double one, double many, double at) const {
        std::fprintf(stderr,
                     "fuzz_replay: %s differs (index %ld) after %.0f commands: budget 1 gives %.17g, "
                     "budget %d gives %.17g\n"
                     "  budget %d, stop after %.0f commands, start flags 0x%02x\n  program \"%s\"\n",
                     field, index, at, one, budget, many, budget, total, flags, escaped(text).c_str());
        __builtin_trap();
    }
    // the first n elements, all by default, bit for bit
    template <class T>
    void same(const char* field, const std::vector<T>& one, const std::vector<T>& many, double at,
              size_t n = SIZE_MAX, size_t skipA = SIZE_MAX, size_t skipB = SIZE_MAX) const {
        if (one.size() != many.size())
            differs(field, -1, static_cast<double>(one.size()), static_cast<double>(many.size()), at);
        n = std::min(n, one.size());
        if (n == 0 || std::memcmp(one.data(), many.data(), n * sizeof(T)) == 0) return;
        for (size_t k = 0; k < n; ++k) {
            if (k == skipA || k == skipB) continue;
            if (std::memcmp(&one[k], &many[k], sizeof(T)) != 0)
                differs(field, static_cast<long>(k), static_cast<double>(one[k]), static_cast<double>(many[k]), at);
        }
    }
    void same(const char* field, double one, double many, double at) const {
        if (std::memcmp(&one, &many, sizeof one) != 0) differs(field, 0, one, many, at);
    }

    // The two runs where both have just returned the same code after the
    // same number of commands. In the middle of a run the memories are
    // compared as far as the tokens address them directly, at the end all.
    void compare(const Blocks& one, const Blocks& many, bool end) const {
        const double at = many.steps();
        const size_t all = SIZE_MAX;
        same("DllReg (X, Y, SX are ints 0..7)", one.DllReg, many.DllReg, at, end ? all : 8);
        same("LReg", one.LReg, many.LReg, at, all, kro::kStepBudget, kro::kStepCount);
        same("MMem", one.MMem, many.MMem, at, end ? all : 64);
        same("NMem", one.NMem, many.NMem, at, end ? all : 16);
        same("DllXMem", one.DllXMem, many.DllXMem, at, end ? all : 40);
        same("DllEr", one.DllEr, many.DllEr, at);
        same("DllRtnStk", one.DllRtnStk, many.DllRtnStk, at);
        same("GrfPrm", one.GrfPrm, many.GrfPrm, at);
        same("DllCtl", one.DllCtl, many.DllCtl, at, all, kro::kCtlLastConsumed);
        // a skip beyond the end leaves the position there; the next call
        // takes it back to the last index
        const int32_t last = static_cast<int32_t>(text.size()) - 1;
        same("DllCtl[kro::kCtlLastConsumed] (position)", std::min(one.DllCtl[kro::kCtlLastConsumed], last),
             std::min(many.DllCtl[kro::kCtlLastConsumed], last), at);
        // The double copies of X and Y are written only while they are in
        // range, so out of range they hold whatever an earlier call left.
        if (one.DllEr[kro::kErRangeFlag] != 9) same("DReg[kro::kRegX] (X)", one.DReg[kro::kRegX], many.DReg[kro::kRegX], at);
        if (biasedExp(one.DllReg, kro::kSlotY) < 0x43FF)
            same("DReg[kro::kRegY] (Y)", one.DReg[kro::kRegY], many.DReg[kro::kRegY], at);
        for (int k = 2; k < kro::kRegEngineCount; ++k) same("DReg", one.DReg[k], many.DReg[k], at);
        if (!end) return;
        same("outputs", one.outputs, many.outputs, at);
        same("DllLblTbl", one.DllLblTbl, many.DllLblTbl, at);
        same("text", one.bytes, many.bytes, at);
    }
};

// Runs the program with a budget of one command per call and with the
// budget of the check side by side: after every call of the latter the
// one-command run is brought to the same point, the same return code after
// the same number of commands, and the two are compared there.
void runBoth(const Check& check) {
    const std::string& text = check.text;
    Blocks one(text, 1, check.flags), many(text, check.budget, check.flags);
    uint8_t prev = 0;
    for (int calls = 0; calls < 4 * kMaxSteps; ++calls) {
        many.call();
        while (one.code != many.code || one.steps() != many.steps()) {
            if (one.steps() > many.steps() || !one.answer(check.total)) {
                check.same("return code", one.code, many.code, many.steps());
                check.same("steps (DReg[kro::kRegEngineCount] + LReg[kro::kStepCount])", one.steps(), many.steps(), many.steps());
            }
            one.call();
            const int32_t p = one.DllCtl[kro::kCtlLastConsumed];
            const uint8_t at = p >= 0 && static_cast<size_t>(p) < text.size() ? one.bytes[p] : 0;
            see(prev, at, 0);
            prev = at;
        }
        check.compare(one, many, false);
        if (!many.answer(check.total)) {
            one.answer(check.total);
            check.compare(one, many, true);
            break;
        }
    }
    const int stepBits = 32 - __builtin_clz(static_cast<uint32_t>(one.steps()) | 1);
    see(static_cast<uint32_t>(one.code), static_cast<uint32_t>(one.DllEr[kro::kErNumber]),
        (static_cast<uint32_t>(one.DllEr[kro::kErCommand]) << 8) | stepBits);
    if (std::getenv("FUZZ_REPLAY_SHOW"))
        std::fprintf(stderr, "budget %d, stop after %.0f commands, start flags 0x%02x: \"%s\"\n"
                     "  return code %d after %.0f commands, error %d\n",
                     check.budget, check.total, check.flags, escaped(text).c_str(), one.code, one.steps(),
                     one.DllEr[kro::kErNumber]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int v = (data[0] << 8) | data[1];
    const int budget = v < 0x8000 ? 2 + v % 30 : 32 + v % 4969;  // 2..5000
    const std::string text = programText(data + 3, size - 3);
    runBoth(Check{text, budget, static_cast<double>(budget) * (kMaxSteps / budget), data[2]});
    return 0;
}
