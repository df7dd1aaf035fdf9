// The engine entry SbDl: a direct byte interpreter of the calculation
// language in x87 80-bit extended precision.
//
// No global or static mutable data: every value that survives a call lives in
// the blocks passed by the caller. Within a call the interpreter keeps X, Y,
// SX, the pending operators, the position and the step counter in locals and
// writes them back at every return.
#include "kro.h"

#include "functions.h"
#include "hot_loop.h"
#include "long_numbers.h"
#include "scan.h"
#include "text_data.h"
#include "x87.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using namespace kroe;

constexpr int32_t kVersion = 10000;  // 1.0000 x 10000
constexpr int32_t kBuild = 4;

// The bracket opened at depth d saves X in slot 1800 + 2d and SX in the slot after it, so the
// third open bracket (d = 2) uses slots 1804 and 1805.
constexpr int kBracketSlot0 = 1800;
// commands decoded ahead at most from one that is met undecoded
constexpr int kDecodeAhead = 32;  // DllReg slots 1800..1899: saved X and SX per open bracket
// The biased extended exponents of 2^1024 and 2^-1022, the limits of the
// double range, and the range flags a return sets beyond them.
constexpr int kExpDoubleMax = 0x43FF;
// The extended exponent bias is 16383: 16383 + 1024 = 0x43FF above, and 16383 - 1022 = 0x3C01
// here. An exponent at or above the upper limit is out of range, one equal to this lower limit
// still fits.
constexpr int kExpDoubleMin = 0x3C01;
constexpr int32_t kRangeTooSmall = 8;
constexpr int32_t kRangeTooLarge = 9;

// Characters passed over in front of a command: space, carriage return and line feed. A tab is not
// among them, so it reaches the command switch and ends there as unknown command 1000. The table
// is built at compile time, which keeps it free of run-time initialisation.
struct BlankTable {
    bool t[256];
    constexpr BlankTable() : t() { t[static_cast<uint8_t>(' ')] = t[13] = t[10] = true; }
    constexpr bool operator[](uint8_t c) const { return t[c]; }
};
constexpr BlankTable kBlank;
// Sub-command letters after M, N, X (and m, n, x): I D i d C.
inline bool isSubLetter(uint8_t s) {
    switch (s) {
    case 'I': case 'D': case 'i': case 'd': case 'C': return true;
    default: return false;
    }
}

// The state of one call. The pointers borrow the caller's blocks and own nothing; SbDl fills every
// member before run() is called. run() prepares the state for the entry code, loop() executes
// commands on local copies, and handover() stores the members back into the blocks. Code that
// calls handover() must therefore have brought the members up to date first.
struct Engine {
    int32_t* L;
    int32_t* C;
    int32_t* RS;
    int32_t* ER;
    int32_t* LT;
    int32_t* M;
    // The same block as DR, seen as 32-bit integers; the work area for V is taken from it by
    // integer index.
    int32_t* DRi;
    // The same block as DRi, seen as bytes, which is the view loadSlot and storeSlot take for
    // 80-bit values.
    uint8_t* DR;
    uint8_t* XM;
    double* N;
    double* G;
    double* D;
    uint8_t* b;
    // Index of the last character of the text, -1 when the text is empty. Reads go some bytes past
    // it, because commands look at following characters without testing the end first.
    int64_t last;

    // X is the current value, Y the one before it and the left operand of a pending * or /, SX the
    // left operand of a pending + or -.
    ld X, Y, SX;
    int64_t pos;      // index of the last consumed character
    // The low byte holds a pending * or /, the next byte a pending + or -, and 0 means none. After
    // 2+3* the value is 0x2B2A.
    int32_t ops;      // pending operators (LReg[10] layout)
    int depth;        // open brackets
    int64_t cmdIdx;   // index of the command character

    // ---- errors -------------------------------------------------------------
    int fail(int num, int64_t at) {
        // The old report is wiped first, since not every error fills all fields and characters
        // from an earlier error would otherwise remain. Callers that add a jump position do so
        // after this function has returned.
        for (int k = kro::kErNumber; k <= kro::kErAfter3; ++k) ER[k] = 0;
        ER[kro::kErNumber] = num;
        // Positions are reported counting from 1, while indexes in the engine count from 0.
        ER[kro::kErPosition] = static_cast<int32_t>(at + 1);
        ER[kro::kErCommand] = b[cmdIdx];
        // A fault may lie just behind the text, so the character is read up to eight bytes past
        // the last one; beyond that 0 is reported. The caller's buffer has to extend that far.
        ER[kro::kErFound] = (at >= 0 && at <= last + 8) ? b[at] : 0;
        // These errors also report up to three characters that lie between the command and the
        // fault. With the command at 10 and the fault at 12, just b[11] is recorded and the other
        // two fields stay 0.
        if (num == 2 || num == 3 || num == 4 || num == 19) {
            for (int k = 0; k < 3; ++k) {
                int64_t j = cmdIdx + 1 + k;
                if (j < at) ER[kro::kErAfter1 + k] = b[j];
            }
        }
        // The position is set here and not by the caller, which is why RETURN_FAILED leaves it
        // alone. It may end up past the text; SbDl pulls it back to the last index on the next
        // call.
        pos = at > last + 8 ? last + 8 : at;
        return kro::kRetError;
    }
    int fail(const TextFailure& f) {
        // The text helpers report their own command index, and it must be in place before the
        // other overload reads it for the report.
        cmdIdx = f.cmd;
        return fail(f.error, f.at);
    }

    int64_t readInt(int64_t i, int64_t& end) const { return kroe::readInt(b, i, end); }
    ld readDigits(int64_t i, int64_t& end, int& count) const { return kroe::readDigits(b, i, end, count); }

    // Memory value rounded to an index (negative or huge -> -1).
    static int64_t roundIndex(ld v) {
        // The first test catches NaN. The lower limit admits values that round to 0, and the upper
        // one keeps the conversion to a 64-bit integer in range; anything larger is far beyond a
        // memory index anyway.
        if (!(v == v) || v < -0.5L || v > 1e12L) return -1;
        return static_cast<int64_t>(rintX(v));
    }
    // The largest index allowed, itself included. Any letter but M and N is taken as X, so callers
    // check the letter first.
    static int boundOf(uint8_t k) { return k == 'M' ? kro::kMaxM : k == 'N' ? kro::kMaxN : kro::kMaxX; }
    static int errOf(uint8_t k) { return k == 'M' ? 71 : k == 'N' ? 72 : 73; }

    // Address at index i: digits, or an indirect M/N/X followed by digits.
    // Returns -2 on error (already filled), otherwise the address (unchecked; -1 = negative).
    int64_t address(int64_t i, int64_t& end, bool afterSub, int& err) {
        // One level of indirection is possible. M5 gives address 5 when read from the digit, while
        // MM5 with 12 in memory M5 gives 12. The digits after the inner letter must be direct.
        uint8_t c = b[i];
        if (isDigit(c)) return readInt(i, end);
        if (c == 'M' || c == 'N' || c == 'X') {
            // The fault is put at the character where a digit was expected, one past the inner
            // letter.
            if (!isDigit(b[i + 1])) { err = fail(3, i + 1); return -2; }
            int64_t k = readInt(i + 1, end);
            // The memory that holds the address has its own bound, checked before it is read. The
            // address found in it is left for the caller to check against the bound of the memory
            // it is meant for.
            if (k > boundOf(c)) { err = fail(errOf(c), end); return -2; }
            if (c == 'M') return M[k] < 0 ? -1 : M[k];  // -2 is the error mark
            if (c == 'N') return roundIndex(static_cast<ld>(N[k]));
            return roundIndex(loadSlot(XM, k));
        }
        // The error number tells whether the address was missing straight after the command letter
        // (2) or after a sub-command letter (3).
        err = fail(afterSub ? 3 : 2, i);
        return -2;
    }
    // Address with the bound of kind k checked; plain digits are decoded in
    // line, everything else goes through checkedAddress.
    __attribute__((always_inline)) int64_t addrOf(int64_t i, int64_t& end, bool afterSub, uint8_t kind, int& err) {
        // A number read from digits cannot be negative, so the upper bound is the one test needed
        // here. On -2 the report is filled and err holds the code to return.
        if (isDigit(b[i])) {
            int64_t a = readInt(i, end);
            if (a <= boundOf(kind)) return a;
            err = fail(errOf(kind), end);
            return -2;
        }
        return checkedAddress(i, end, afterSub, kind, err);
    }
    // For the decode cache, after the address at i was read without error:
    // 0 for a direct address, the M memory of an address taken from an M
    // memory, -1 for the forms the cache leaves to the byte interpreter.
    int64_t cachedVia(int64_t i, bool direct) {
        // For an address taken from an M memory the number of that memory is returned, not its
        // contents: MM5 gives 5. The contents may differ the next time the same text runs, so they
        // must be read again then.
        if (direct) return 0;
        if (b[i] != 'M') return -1;
        int64_t end;
        return readInt(i + 1, end);
    }
    // Address with the bound of kind k checked.
    int64_t checkedAddress(int64_t i, int64_t& end, bool afterSub, uint8_t kind, int& err) {
        // A result of -2 is passed on untouched because its report is already filled. A result of
        // -1, from a negative or unusable memory value, becomes the ordinary bound error of this
        // kind.
        int64_t a = address(i, end, afterSub, err);
        if (a == -2) return -2;
        if (a < 0 || a > boundOf(kind)) { err = fail(errOf(kind), end); return -2; }
        return a;
    }

    // ---- skip operand -------------------------------------------------------
    // j: index of the skip operand's first character. Returns the new
    // position, or -1 with the error number and index to report.
    int64_t skipTarget(int64_t j, int errNum, int& en, int64_t& at) const {
        // A digit skips ten characters for each unit, counted from the operand itself: a 3 at
        // index 20 gives position 50, and execution goes on at 51. 0 is not a valid operand. A
        // target past the end is not refused; the command loop then finds the end of the text.
        uint8_t c = b[j];
        if (c >= '1' && c <= '9') return j + 10 * (c - '0');
        // An underscore skips to the next underscore, which becomes the last consumed character.
        // The search starts behind the opening one and covers the text up to and including its
        // last character.
        if (c == '_') {
            if (j + 1 <= last) {
                const void* p = std::memchr(b + j + 1, '_', static_cast<size_t>(last - j));
                if (p) return static_cast<const uint8_t*>(p) - b;
            }
            // The opening underscore has no partner. The report points at the last character of
            // the text, or at the operand if that already lies beyond it.
            en = 19;
            at = j > last ? j : last;
            return -1;
        }
        en = errNum;
        at = j;
        return -1;
    }

    int handover(int code) {
        // The full 80-bit values are saved first, so a later call continues without loss even
        // where the double copies made below cannot hold them.
        storeSlot(DR, kro::kSlotX, X);
        storeSlot(DR, kro::kSlotY, Y);
        storeSlot(DR, kro::kSlotSX, SX);
        L[kro::kPendingOps] = ops;
        // The bracket depth is stored as an offset growing by 4 per open bracket; SbDl turns it
        // back into a depth and takes any other value as 0.
        L[kro::kOpsStackTop] = kro::kOpsStackEmpty + 4 * depth;
        L[kro::kBracketTop] = depth;
        C[kro::kCtlLastConsumed] = static_cast<int32_t>(pos);
        // X
        int e = biasedExp(X);
        // A zero or denormal X becomes +0, and its slot is stored again because it was written
        // above with the old value.
        if (e == 0) {
            X = 0.0L;
            storeSlot(DR, kro::kSlotX, X);
            D[kro::kRegX] = 0.0;
        } else if (e >= kExpDoubleMax) {
            // Infinity and NaN land here too, having the largest exponent there is. The double
            // copy of X keeps its former value; the flag tells the caller that it does not match.
            ER[kro::kErRangeFlag] = kRangeTooLarge;
        } else if (e < kExpDoubleMin) {
            // The double copy becomes 0 while the slot keeps the small value.
            D[kro::kRegX] = 0.0;
            ER[kro::kErRangeFlag] = kRangeTooSmall;
        } else if (const double d = static_cast<double>(X); std::isinf(d)) {
            ER[kro::kErRangeFlag] = kRangeTooLarge;  // just below 2^1024 the nearest double is already infinite
        } else {
            D[kro::kRegX] = d;
        }
        // Y raises no range flag. If it is too small its double copy becomes 0, and if it is too
        // large the copy keeps its former value.
        int ey = biasedExp(Y);
        if (ey == 0 || ey < kExpDoubleMin) D[kro::kRegY] = 0.0;
        else if (ey < kExpDoubleMax && !std::isinf(static_cast<double>(Y))) D[kro::kRegY] = static_cast<double>(Y);
        return code;
    }

    // ---- decoding ahead -----------------------------------------------------
    // The entry the command at key would record when run through the byte
    // interpreter, read from the text alone; false for every form that it
    // leaves unrecorded and for every form that fails to read (the byte
    // interpreter then runs it and reports what it reports). Memory values
    // play no part: an indirect address is checked when the entry runs.
    // the address at j of a memory command of kind c: direct digits, or an
    // M memory holding it; false for the forms left to the byte interpreter
    bool decodeAddress(int64_t j, uint8_t c, int64_t& end, int64_t& a, uint8_t& ind) const {
        // ind tells what a is: 0 for the address itself, 1 for the number of the M memory holding
        // it. In the second case just the number of that memory is checked here.
        if (isDigit(b[j])) {
            a = kroe::readInt(b, j, end);
            ind = 0;
            return a <= boundOf(c);
        }
        if (b[j] != 'M' || !isDigit(b[j + 1])) return false;
        a = kroe::readInt(b, j + 1, end);
        ind = 1;
        return a <= kro::kMaxM;
    }
    __attribute__((always_inline)) bool decodeAt(int64_t key, Dec& e) const {
        // Blanks are passed over in the same way as in loop(), so the entry covers them and a
        // repeat of the command need not look at them again.
        int64_t q = key;
        uint8_t c;
        for (;;) {
            // At the end of the text there is nothing to record; the byte interpreter gets there
            // and returns the text-end code.
            if (q >= last) return false;
            c = b[q + 1];
            if (!kBlank[c]) break;
            ++q;
        }
        const int64_t i = q + 1;
        // The entry is built in pool memory that may hold an older one, so these fields are reset
        // for the commands that do not set them. The value field is written for literals alone.
        e.a = e.skip = 0;
        e.k = e.s = e.f = 0;
        switch (c) {
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
        case '-': {
            int64_t d = i;
            bool neg = false;
            if (c == '-') {
                // A minus sign without a digit directly behind it is the subtraction operator;
                // with one it belongs to the number.
                if (!isDigit(b[i + 1])) {
                    e.base = kDSub;
                    e.next = i;
                    return true;
                }
                neg = true;
                ++d;
            }
            int64_t end;
            int cnt;
            const ld v = kroe::readDigits(b, d, end, cnt);
            ld x = neg ? -v : v;
            // LX takes the integer part, before the fraction is added. For -12.7 the entry gets a
            // = -12, the value -12.7 and f = 3: bit 0 for the sign, bit 1 because LX is to be set.
            // Outside the 32-bit range bit 1 stays 0.
            const bool lxOk = x >= -2147483648.0L && x <= 2147483647.0L;
            const int32_t lx = lxOk ? nearestInt32(x) : 0;
            int64_t p = end;
            // A point without digits behind it is still consumed, so 5. is the number 5.
            if (b[end + 1] == '.') {
                const int64_t j = end + 1;
                p = j;
                if (isDigit(b[j + 1])) {
                    ld fr;
                    const NumberPart part = readFraction(b, j + 1, fr);
                    if (part.error >= 0) return false;
                    // The fraction moves the value away from zero: -3 with .5 must become -3.5,
                    // not -2.5.
                    x = neg ? x - fr : x + fr;
                    p = part.end;
                }
            }
            // An E may start an exponent or be the end command, and the byte interpreter decides
            // which.
            if (b[p + 1] == 'E') return false;
            e.base = kDLit;
            e.next = p;
            e.a = lx;
            e.f = static_cast<uint8_t>((neg ? 1 : 0) | (lxOk ? 2 : 0));
            storeSlot(e.v, 0, biasedExp(x) == 0 ? 0.0L : x);
            return true;
        }
        case 'M': case 'N': case 'X': case 'm': case 'n': case 'x': {
            // The lower-case letters store and the upper-case ones recall. Subtracting 32 gives
            // the capital that the bound and kind lookups expect.
            const bool store = c >= 'a';
            const uint8_t K = store ? static_cast<uint8_t>(c - 32) : c;
            const uint8_t s = b[i + 1];
            const bool sub = isSubLetter(s);
            int64_t end, a;
            uint8_t ind;
            if (!decodeAddress(sub ? i + 2 : i + 1, K, end, a, ind)) return false;
            const int kd = K == 'M' ? 0 : K == 'N' ? 1 : 2;
            if (store) {
                // The numbers follow the order of the kinds after kDStoM: four forms for M, then
                // four for N, then four for X. nd5 becomes kDStoM + 4 + 2. The FILL call for the
                // store commands in loop() uses the same arithmetic, so the enumeration cannot be
                // reordered alone.
                const int form = s == 'i' ? 1 : s == 'd' ? 2 : s == 'C' ? 3 : 0;
                e.base = static_cast<DecKind>(kDStoM + 4 * kd + form);
            } else if (sub) {
                e.base = static_cast<DecKind>(kDIncM + kd);
                // Here skip carries the step, -1 or +1, and not a position.
                e.skip = s == 'D' ? -1 : 1;
            } else {
                e.base = static_cast<DecKind>(kDRclM + kd);
            }
            e.next = end;
            e.a = a;
            e.k = ind;
            return true;
        }
        case '+': e.base = kDAdd; e.next = i; return true;
        case '*': e.base = kDMul; e.next = i; return true;
        case '/': e.base = kDDiv; e.next = i; return true;
        case '=': e.base = kDEq; e.next = i; return true;
        case 'D': e.base = kDSqr; e.next = i; return true;
        case 'd': e.base = kDInv; e.next = i; return true;
        // An underscore met in the normal run is the closing mark of a passage that was executed
        // and not skipped, so it does nothing.
        case '_': e.base = kDNop; e.next = i; return true;
        case ':': {
            // A colon consumes the character after it, or L with its digits, and has no effect
            // when executed.
            e.base = kDNop;
            if (b[i + 1] != 'L') {
                e.next = i + 1;
                return true;
            }
            if (!isDigit(b[i + 2])) return false;
            int64_t end;
            kroe::readInt(b, i + 2, end);
            e.next = static_cast<int32_t>(end);
            return true;
        }
        case ';': {
            int64_t p = i;
            if (p < last) {
                // A remark runs up to the next carriage return. The position stops one short of
                // it, and the return itself is then passed over as a blank. Without one, the rest
                // of the text is the remark.
                const void* hit = std::memchr(b + p + 1, 13, static_cast<size_t>(last - p));
                p = hit ? static_cast<const uint8_t*>(hit) - b - 1 : last;
            }
            e.base = kDNop;
            e.next = p;
            return true;
        }
        case 'G': {
            if (!isDigit(b[i + 1])) return false;
            int64_t end;
            const int64_t n = kroe::readInt(b, i + 1, end);
            if (n > kro::kMaxLabel) return false;
            // The target is copied into the entry, so a repeated jump needs no table lookup. A
            // label that is absent or lies past the text stays unrecorded, and the byte
            // interpreter reports error 7 for it.
            const int64_t target = LT[n];
            if (target <= 0 || target > last) return false;
            e.base = kDGoto;
            e.next = end;
            e.a = target;
            return true;
        }
        case 'L': {
            const uint8_t K = b[i + 1];
            // Direct addresses alone are recorded for the loop commands; LMM5 and the like go
            // through the byte interpreter each time.
            if (!(K == 'M' || K == 'N' || K == 'X') || !isDigit(b[i + 2])) return false;
            int64_t end;
            const int64_t a = kroe::readInt(b, i + 2, end);
            if (a > boundOf(K)) return false;
            const uint8_t st = b[end + 1];
            if (!(st == 'I' || st == 'D' || st == '*')) return false;
            const int64_t j = end + 2;
            int en;
            int64_t at64;
            // An unreadable skip operand is an error only at the moment the skip is taken. Such a
            // command stays unrecorded, so that the byte interpreter can run it normally until
            // then.
            const int64_t t = skipTarget(j, 3, en, at64);
            if (t < 0) return false;
            e.base = K == 'M' ? kDLoopM : K == 'N' ? kDLoopN : kDLoopX;
            // Both ways out are stored: next is the operand's own index, where the run continues
            // if nothing is skipped, and skip is the position after a skip.
            e.next = j;
            e.a = a;
            e.skip = t;
            e.s = st;
            return true;
        }
        case 'Z': case 'z': {
            // Z compares with zero and z with a memory. Both then share the code for the relation,
            // which r points at.
            int64_t r = i + 1;
            uint8_t kind = kDCmpZ;
            if (c == 'z') {
                const uint8_t K = b[i + 1];
                if (!(K == 'M' || K == 'N' || K == 'X') || !isDigit(b[i + 2])) return false;
                int64_t end;
                const int64_t a = kroe::readInt(b, i + 2, end);
                if (a > boundOf(K)) return false;
                e.a = static_cast<int32_t>(a);
                kind = K == 'M' ? kDCmpM : K == 'N' ? kDCmpN : kDCmpX;
                r = end + 1;
            }
            const uint8_t rel = b[r];
            if (!(rel == '=' || rel == '<' || rel == '>')) return false;
            bool orEq = false;
            // <= and >= set the flag, while == is accepted as another spelling of = and just takes
            // up one more character.
            if (rel != '=' && b[r + 1] == '=') { orEq = true; ++r; }
            else if (rel == '=' && b[r + 1] == '=') { ++r; }
            const int64_t j = r + 1;
            int en;
            int64_t at64;
            const int64_t t = skipTarget(j, c == 'Z' ? 1 : 4, en, at64);
            if (t < 0) return false;
            e.base = kind;
            e.next = j;
            e.skip = t;
            e.s = rel;
            e.f = orEq ? 1 : 0;
            return true;
        }
        default:
            return false;
        }
    }

    // Decodes the command at `from` and the straight run after it, linked
    // as the hot loop would link them; see the call in loop().
    __attribute__((noinline)) void decodeAhead(int64_t from, DecTable& tab, bool& linkOn, bool& linked,
                                               int& linkDrops) const {
        // a run takes consecutive entries: room for a whole one first
        if (tab.used > kDecPool - kDecodeAhead) {
            tab.clear();
            linked = false;
        }
        // The entry is written in place: built in a local and copied, its
        // wide loads would wait for the narrow stores that made it.
        int32_t* const tags = tab.tags;
        Dec** const ent = tab.ent;
        Dec* e = tab.pool + tab.used;
        int64_t p = from;
        bool jumped = false;  // the entry before is a jump: no link to the next
        for (int n = 0; n < kDecodeAhead; ++n) {
            // The slot is the low bits of the position, so positions kDecSlots apart compete for
            // one slot and the tag tells which of them owns it. The mask works because the slot
            // count is a power of two, also for position -1 at the start of a text.
            const int slot = static_cast<int>(p & (kDecSlots - 1));
            const int32_t tag = tags[slot];
            // The run has reached a command already decoded, and what follows it was dealt with at
            // that time.
            if (tag == p) break;
            if (tag != kNoTag) {
                // Another position owns the slot. A command merely expected to run does not push
                // it out, but the one about to run (n = 0) does. Entries elsewhere may link to the
                // one being replaced, so all links are dropped before it goes.
                if (n > 0) break;
                if (linked) {
                    dropLinks(tab);
                    linked = false;
                    if (++linkDrops >= 8) linkOn = false;
                }
                // The slot is marked free before decoding. If decodeAt refuses the command, the
                // tag must not suggest that the slot holds an entry.
                tags[slot] = kNoTag;
            }
            // On refusal e is not advanced, so the half-written entry is overwritten by the next
            // one. If this happens for the first command, loop() finds no tag and runs it from the
            // bytes.
            if (!decodeAt(p, *e)) break;
            const uint8_t base = e->base;
            // kind may later change to a combined kind for this command and its successor; base
            // keeps the command's own kind.
            e->kind = base;
            e->at = static_cast<int32_t>(p);
            e->ln = e->ls = nullptr;
            ent[slot] = e;
            tags[slot] = static_cast<int32_t>(p);
            // the straight run is linked here, as the hot loop would
            if (n > 0 && linkOn) {
                // Entries of one run lie next to each other in the pool, so from n = 1 on the
                // entry before this one is its predecessor in execution.
                Dec& prev = e[-1];
                linked = true;
                if (jumped) {
                    prev.ls = e;  // the jump to its target
                } else {
                    prev.ln = e;
                    prev.f |= kSeq;
                    // If the earlier command can open a pair, its kind becomes the combined one.
                    // This has to wait until the second command is known.
                    if (kFirsts.index[prev.base] >= 0) prev.kind = pairKind(prev.base, base);
                }
            }
            jumped = base == kDGoto;
            // a jump goes on with the run at its target, which the hot loop
            // would otherwise leave to decode when it gets there
            p = jumped ? e->a : e->next;
            ++e;
        }
        // The entries take up room in the pool from here on; until now the advance was held in e
        // alone.
        tab.used = static_cast<int32_t>(e - tab.pool);
    }

    int run(int entry);
    int loop();
};

// Entry codes in the graph-start to full-init range scan the labels first, and the full-init codes
// also rebuild the constants and reset the registers. Two codes change just a few registers, and
// any other code goes straight on from the saved position. A label error returns before a single
// command has run.
int Engine::run(int entry) {
    // ---- initialisation by entry code ----
    if (entry >= kro::kEntryGraphStart && entry <= kro::kEntryFullInitAt) {
        if (entry >= kro::kEntryFullInit) {
            // Constants the caller finds in its control block. The engine's own code uses its
            // compile-time values, so these must be kept in step with them.
            for (int k = 0; k <= 16; ++k) C[kro::kCtlSmallInts + k] = k;
            C[kro::kCtlMinusOne] = -1;
            C[kro::kCtlHalfTurn] = 180;
            C[kro::kCtlHyperbolicBound] = 11356;
            // The powers of 16 from 1 to 16^7 = 268435456, the last that fits in 32 bits.
            for (int k = 0; k < 8; ++k) C[kro::kCtlPowers16 + k] = 1 << (4 * k);
            const int32_t words[] = {0x037F, 0x077F, 0x0B7F, 0x0F7F, 0x027F};
            for (int k = 0; k < 5; ++k) C[kro::kCtlControlWords + k] = words[k];
            C[kro::kCtlExpDoubleMax] = kExpDoubleMax;
            C[kro::kCtlExpDoubleMin] = kExpDoubleMin;
            C[kro::kCtlInt32Max] = INT32_MAX;
            C[kro::kCtlInt32Min] = INT32_MIN;
            // p is 64 bits wide because the last multiplication gives 10^10. The largest value
            // stored is 10^9, which fits.
            int64_t p = 1;
            for (int k = 0; k < 10; ++k) { C[kro::kCtlPowers10 + k] = static_cast<int32_t>(p); p *= 10; }
            const int32_t limits[] = {kro::kMaxLabel, kro::kMaxX, kro::kMaxN, kro::kMaxM, kro::kMaxMArray};
            for (int k = 0; k < 5; ++k) C[kro::kCtlLimits + k] = limits[k];
            C[kro::kCtlVersion] = kVersion;
            C[kro::kCtlBuild] = kBuild;
            storeSlot(DR, kro::kSlotE, kE);
            // A full initialisation takes X from the double register, replacing the value SbDl
            // loaded from the 80-bit slot.
            X = static_cast<ld>(D[kro::kRegX]);
            // 0 cannot stand for the cleared state, as it is the error number of a division by
            // zero.
            ER[kro::kErNumber] = -1;
            RS[kro::kRtnDepth] = 0;
            L[kro::kLiteralSign] = 0;
        }
        // A resumed calculation keeps its open brackets and pending operators; the other codes in
        // this range start without them.
        if (entry != kro::kEntryResume) {
            depth = 0;
            ops = 0;
        }
        cmdIdx = 0;
        // The scan comes before the first command because G and C look their targets up in the
        // label table.
        if (const TextFailure f = labelScan(ProgramText{b, last, LT})) return handover(fail(f));
        // Two of the codes start at the beginning of the text. -1 means that nothing is consumed
        // yet, so index 0 is read first. The others continue from the saved position.
        if (entry == kro::kEntryGraphStart || entry == kro::kEntryFullInit) pos = -1;
    } else if (entry == kro::kEntryAfterAt) {
        // The pending operators are discarded here, while the open brackets stay.
        ops = 0;
        L[kro::kLiteralSign] = 0;
    } else if (entry == kro::kEntryNewX) {
        // The caller's new X is entered like a typed number, with the former X moving to Y.
        Y = X;
        X = static_cast<ld>(D[kro::kRegX]);
    }
    // The next character is read at pos + 1, so -1 is the lowest usable position.
    if (pos < -1) pos = -1;
    return loop();
}

// The command loop. X, Y, SX, the operators, the depth and the position live
// in locals here, deliberately shadowing the members, so that they can stay
// in registers; they go back to the members before any helper that reads
// them and at every return.
int Engine::loop() {
    // err receives the return code from the address helpers, whose failures have already filled
    // the report and placed the position.
    int err = 0;
    ld X = this->X, Y = this->Y, SX = this->SX;
    int64_t pos = this->pos;
    int32_t ops = this->ops;
    int depth = this->depth;
    // The stop word cannot change during a call (the program never touches
    // the blocks while a call runs), so it is read once.
    const bool stop = C[kro::kCtlStopWord] != 0;
    const int64_t budget = static_cast<int64_t>(L[kro::kStepBudget]);
    int64_t count = static_cast<int64_t>(L[kro::kStepCount]);
    // one compare per command covers both the budget and the stop word
    const int64_t limit = stop ? INT64_MIN : budget;

    // Members that no store in the loop changes; locals, so that stores
    // through the byte pointers do not force them to be reloaded.
    uint8_t* const b = this->b;
    const int64_t last = this->last;
    int32_t* const L = this->L;
    int32_t* const M = this->M;
    uint8_t* const XM = this->XM;
    double* const N = this->N;
    int32_t* const LT = this->LT;
    int32_t* const RS = this->RS;

    // The table lasts for this call alone. The caller may change the text between calls, so
    // nothing decoded may outlive it.
    DecTable tab;
    tab.clear();
    int32_t* const tags = tab.tags;
    bool cacheOn = true;  // off for the rest of the call once `u;` rewrites the text
    // Links between entries are dropped all together when an entry is
    // replaced; after a few such drops in a call they are no longer made.
    bool linkOn = true, linked = false;
    int linkDrops = 0;
    // the next command runs through the byte interpreter even when decoded
    bool bytePath = false;
    // what the hot loop takes over; the rest is set at each entry
    Hot h;
    h.limit = limit;
    h.tab = &tab;
    h.L = L;
    h.M = M;
    h.N = N;
    h.XM = XM;

    // Macros rather than lambdas: a capturing closure takes the addresses of
    // X, Y and SX and keeps them in memory.
#define sync()                    \
    do {                          \
        this->X = X;              \
        this->Y = Y;              \
        this->SX = SX;            \
        this->ops = ops;          \
        this->depth = depth;      \
    } while (0)
// The argument is evaluated before Y and X change, so it may itself use X.
#define push(v)                   \
    do {                          \
        ld v_ = (v);              \
        Y = X;                    \
        X = v_;                   \
    } while (0)
// Outside the 32-bit range, and for NaN, LX keeps its former value.
#define updateLX()                                                                     \
    do {                                                                               \
        if (X >= -2147483648.0L && X <= 2147483647.0L) L[kro::kLX] = nearestInt32(X); \
    } while (0)
#define addSub() KROE_ADD_SUB(X, SX, ops)

// The members must be current before handover(), which reads them and not the locals. The code
// expression is evaluated last.
#define RETURN(code)                                      \
    do {                                                  \
        sync();                                           \
        this->pos = pos;                                  \
        L[kro::kStepCount] = static_cast<int32_t>(count);               \
        return handover(code);                            \
    } while (0)
// after a helper has called fail(), which placed the position itself
#define RETURN_FAILED(code)                               \
    do {                                                  \
        sync();                                           \
        L[kro::kStepCount] = static_cast<int32_t>(count);               \
        return handover(code);                            \
    } while (0)
// fail() runs first and places this->pos; the rest then stores the registers without touching it.
// X goes back as it stands at that moment, so commands test their argument before changing X.
#define FAIL(num, at)                                     \
    do {                                                  \
        int r_ = fail((num), (at));                       \
        RETURN_FAILED(r_);                                \
    } while (0)
// a failure found by one of the text commands
#define FAIL_AT(failure)                                  \
    do {                                                  \
        int r_ = fail(failure);                           \
        RETURN_FAILED(r_);                                \
    } while (0)
// Carries out a pending * or /, with Y as the left operand. In 6/3= the 3 moves 6 to Y, and =
// makes X = 6 / 3 = 2. A zero divisor leaves loop() with error 0 and the operator still pending.
// It has to run before a pending + or -, which gives * and / their precedence.
#define MULDIV()                                          \
    do {                                                  \
        int op_ = ops & 0xFF;                             \
        if (op_ == '*') X = Y * X;                        \
        else if (op_ == '/') {                            \
            if (X == 0.0L) FAIL(0, pos);                  \
            X = Y / X;                                    \
        }                                                 \
        ops &= ~0xFF;                                     \
    } while (0)
// An operand that cannot be read raises its error here, when the skip is really taken.
#define SKIP(j, errNum)                                   \
    do {                                                  \
        int en_ = 0;                                      \
        int64_t at_ = 0;                                  \
        int64_t t_ = skipTarget((j), (errNum), en_, at_); \
        if (t_ < 0) FAIL(en_, at_);                       \
        pos = t_;                                         \
    } while (0)
// a helper that works on the members
// records the command just run under the position in front of it
#define FILL(kind_, next_, a_, skip_, k_, s_, f_, v_)     \
    do {                                                  \
        const int slot_ = static_cast<int>(key & (kDecSlots - 1)); \
        if (cacheOn && tags[slot_] != key) {              \
            if (linked && tags[slot_] != kNoTag) {     \
                dropLinks(tab);                           \
                linked = false;                           \
                if (++linkDrops >= 8) linkOn = false;     \
            }                                             \
            if (tab.used == kDecPool) {                   \
                tab.clear();                              \
                linked = false;                           \
            }                                             \
            STORE_DEC(slot_, key, kind_, next_, a_, skip_, k_, s_, f_, v_); \
        }                                                 \
    } while (0)
// Takes the next pool entry without testing for room, which FILL has done. Both kinds start out
// equal and the links empty; pairing and linking come later.
#define STORE_DEC(slot_, key_, kind_, next_, a_, skip_, k_, s_, f_, v_) \
    do {                                                  \
        Dec& e_ = tab.pool[tab.used++];                   \
        tab.ent[slot_] = &e_;                             \
        e_.base = (kind_);                                \
        e_.kind = (kind_);                                \
        e_.at = static_cast<int32_t>(key_);               \
        e_.next = static_cast<int32_t>(next_);            \
        e_.a = static_cast<int32_t>(a_);                  \
        e_.skip = static_cast<int32_t>(skip_);            \
        e_.k = (k_);                                      \
        e_.s = (s_);                                      \
        e_.f = (f_);                                      \
        e_.ln = nullptr;                                  \
        e_.ls = nullptr;                                  \
        storeSlot(e_.v, 0, (v_));                         \
        tags[slot_] = static_cast<int32_t>(key_);         \
    } while (0)
// arithmetic leaves no zero-exponent value but a signed or denormal zero
#define ZERO_TINY()                                                     \
    do {                                                                \
        if (__builtin_expect(belowNormal(X), 0)) X = 0.0L;             \
    } while (0)

    // Zero or denormal X (biased exponent 0, pseudo-denormals too) becomes
    // +0 before every command. The check runs once here and then at the end
    // of each command that may have left such a value in X.
// Every value with a zero exponent (pseudo-denormals too) lies below
// 2^-16381, so the compares (a double constant first) pass over all others
// without X leaving the registers.
#define ZERO_EXP()                                                          \
    do {                                                                    \
        if (__builtin_expect(fabsl(X) < static_cast<ld>(0x1p-1022), 0) &&  \
            fabsl(X) < 0x1p-16381L && biasedExp(X) == 0)                    \
            X = 0.0L;                                                       \
    } while (0)
    // X was loaded from the caller's slot and may be denormal, so the rule is established here for
    // the first command.
    ZERO_EXP();
    for (;;) {
        // The budget is tested before the stop word, so when both apply the budget code is
        // returned. The test comes before the command is read, and the position still stands in
        // front of it.
        if (__builtin_expect(count >= limit, 0)) {
            if (count >= budget) {
                // The steps of the finished budget go into the running total, and the counter
                // restarts at 0 for the next call. A return for the stop word keeps the counter as
                // it is.
                D[kro::kRegEngineCount] += static_cast<double>(count);
                count = 0;
                RETURN(kro::kRetBudget);
            }
            RETURN(kro::kRetStopWord);
        }
        // A command met for the first time in this call is decoded from
        // the text, with the straight run after it, and run by the hot loop
        // like a repeat, rather than run by the byte interpreter first.
        // Entries already made are not replaced by ones decoded ahead. With
        // a single command left the byte interpreter runs it as before.
        if (!bytePath && cacheOn && tags[pos & (kDecSlots - 1)] != pos && limit - count >= 2) {
            // The subtraction under the condition cannot overflow: with the stop word set, limit
            // is the smallest integer, but that case has already returned above.
            decodeAhead(pos, tab, linkOn, linked, linkDrops);
        }
        // This is tested again after decoding ahead, as the command may have been refused. A
        // refused command falls through to the byte interpreter.
        if (!bytePath && tags[pos & (kDecSlots - 1)] == pos) {
            h.X = X;
            h.Y = Y;
            h.SX = SX;
            h.pos = pos;
            h.count = count;
            h.ops = ops;
            h.linkOn = linkOn;
            h.linked = linked;
            // When the hot loop hands a command back, the flag makes the next pass run it from the
            // bytes although its tag still matches. Without the flag the two loops would pass it
            // back and forth forever.
            bytePath = hotLoop(h) == HotStop::kBytePath;
            X = h.X;
            Y = h.Y;
            SX = h.SX;
            pos = h.pos;
            count = h.count;
            ops = h.ops;
            linked = h.linked;
            continue;
        }
        // The flag holds for one command.
        bytePath = false;
        // The position in front of any blanks. Entries are filed under it, so a later arrival at
        // the same position finds the entry without reading the text.
        const int64_t key = pos;
        uint8_t c;
        {
            int64_t q = pos;
            for (;;) {
                // Blanks at the end count as consumed, and reaching the end is not counted as a
                // step.
                if (__builtin_expect(q >= last, 0)) {
                    pos = q;
                    RETURN(kro::kRetTextEnd);
                }
                c = b[q + 1];
                if (!kBlank[c]) break;
                ++q;
            }
            pos = q;
        }
        // A command counts as a step even if it fails afterwards.
        ++count;
        int64_t i = ++pos;
        // Error reports name this character as the command, so it is set before anything can fail.
        cmdIdx = i;
        switch (c) {
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
        case '-': {
            bool neg = false;
            if (c == '-') {
                if (!isDigit(b[i + 1])) {  // subtraction operator
                    // The pending * or / comes first, then the pending + or -, and the result
                    // becomes the new left operand. In 7-2*3= the minus saves SX = 7, the star
                    // waits, and = forms 2*3 = 6 and then 7 - 6 = 1.
                    MULDIV();
                    addSub();
                    ops = (ops & 0xFF) | ('-' << 8);
                    SX = X;
                    FILL(kDSub, i, 0, 0, 0, 0, 0, 0.0L);
                    break;
                }
                neg = true;
                ++i;
            }
            int64_t end;
            int cnt;
            ld v = readDigits(i, end, cnt);
            Y = X;
            X = neg ? -v : v;
            // The sign is kept for a fraction that arrives as a separate command, after a blank or
            // in a later call: -3 followed by .5 has to give -3.5.
            L[kro::kLiteralSign] = neg ? 1 : 0;
            const bool lxOk = X >= -2147483648.0L && X <= 2147483647.0L;
            const int32_t lx = lxOk ? nearestInt32(X) : 0;
            // LX is set before the fraction is read, so after 12.7 it holds 12.
            if (lxOk) L[kro::kLX] = lx;
            pos = end;
            if (b[end + 1] == '.') {
                const int64_t j = end + 1;
                pos = j;
                if (isDigit(b[j + 1])) {
                    ld f;
                    const NumberPart part = readFraction(b, j + 1, f);
                    if (part.error >= 0) FAIL(part.error, part.at);
                    X = neg ? X - f : X + f;
                    pos = part.end;
                }
            }
            if (b[pos + 1] == 'E') {
                // an exponent, or the end command E after the number
                NumberPart part;
                ld scale;
                // A false result means the E is the end command. It is left unread and runs as the
                // next command, while the number stands as entered.
                if (readExponent(b, pos + 1, part, scale)) {
                    if (part.error >= 0) FAIL(part.error, part.at);
                    pos = part.end;
                    X = X * scale;
                    // With an exponent LX follows the scaled value: after 12E2 it is 1200.
                    updateLX();
                }
                break;
            }
            // Recorded after all parts have been read without error. A zero is stored as +0, the
            // form that ZERO_EXP gives it.
            FILL(kDLit, pos, lx, 0, 0, 0, (neg ? 1 : 0) | (lxOk ? 2 : 0), biasedExp(X) == 0 ? 0.0L : X);
            break;
        }
        case '.': {
            if (isDigit(b[i + 1])) {
                ld f;
                const NumberPart part = readFraction(b, i + 1, f);
                if (part.error >= 0) FAIL(part.error, part.at);
                // The fraction extends the X already there, and LX is not changed. A point without
                // digits does nothing.
                X = L[kro::kLiteralSign] ? X - f : X + f;
                pos = part.end;
            }
            break;
        }
        case 'E': {
            NumberPart part;
            ld scale;
            // Standing alone, an exponent scales the X already there. If no exponent can be read,
            // this is the end of the calculation.
            if (readExponent(b, i, part, scale)) {
                if (part.error >= 0) FAIL(part.error, part.at);
                pos = part.end;
                X = X * scale;
                updateLX();
                break;
            }
            RETURN(kro::kRetEnd);
        }
        case 'h': {
            uint8_t s = b[i + 1];
            if (s >= '0' && s <= 'F') {
                int64_t j = i + 1;
                uint64_t u = 0;
                ld v = 0;
                bool big = false;
                for (;; ++j) {
                    uint8_t d = b[j];
                    int dv;
                    if (isDigit(d)) dv = d - '0';
                    else if (d >= 'A' && d <= 'F') dv = d - 'A' + 10;
                    else break;
                    // Below 2^59 another digit still fits in the 64-bit integer. From there on the
                    // sum continues in extended precision, where a longer number is rounded and
                    // does not wrap round. h1A gives 1 * 16 + 10 = 26.
                    if (!big && u < (1ULL << 59)) u = u * 16 + dv;
                    else {
                        if (!big) { v = static_cast<ld>(u); big = true; }
                        v = v * 16.0L + dv;
                    }
                }
                push(big ? v : static_cast<ld>(u));
                updateLX();
                pos = j - 1;
                break;
            }
            if (s == 's' || s == 'c' || s == 't') {
                const bool deg = b[i + 2] == 'd';
                pos = i + 1 + (deg ? 1 : 0);
                ld r;  // X itself stays as it was when the argument fails
                if (const int e = hyperbolic(s, deg, X, r)) FAIL(e, pos);
                X = r;
                break;
            }
            if (s == 'a') {
                const uint8_t t = b[i + 2];
                const bool deg = b[i + 3] == 'd';
                // The d is not consumed until the function has succeeded, so a failure is reported
                // at the letter that names the function.
                pos = i + 2;
                ld r;
                if (const int e = inverseHyperbolic(t, deg, X, r)) FAIL(e, pos);
                if (deg) ++pos;
                X = r;
                break;
            }
            FAIL(1, i + 1);
        }
        case 'b': {
            int64_t j = i + 1;
            ld v = 0;
            // The value builds up in extended precision, so a long row of digits does not overflow
            // an integer. b101 gives 5, and b without digits enters 0.
            while (b[j] == '0' || b[j] == '1') { v = v * 2.0L + (b[j] - '0'); ++j; }
            push(v);
            updateLX();
            pos = j - 1;
            break;
        }
        // ---- memories ----
        case 'M': case 'N': case 'X': {
            uint8_t s = b[i + 1];
            bool sub = isSubLetter(s);
            int64_t end;
            const bool direct = isDigit(b[sub ? i + 2 : i + 1]);
            int64_t a = addrOf(sub ? i + 2 : i + 1, end, sub, c, err);
            if (a == -2) RETURN_FAILED(err);
            pos = end;
            // Recorded before the memory is touched, since the entry depends on the text alone. An
            // address taken from an N or X memory is not recorded.
            if (const int64_t via = cachedVia(sub ? i + 2 : i + 1, direct); via >= 0) {
                const uint8_t kd = c == 'M' ? 0 : c == 'N' ? 1 : 2;
                const uint8_t ind = direct ? 0 : 1;
                if (!sub) FILL(static_cast<DecKind>(kDRclM + kd), end, direct ? a : via, 0, ind, 0, 0, 0.0L);
                else FILL(static_cast<DecKind>(kDIncM + kd), end, direct ? a : via, s == 'D' ? -1 : 1, ind, 0, 0, 0.0L);
            }
            if (!sub) {
                // Recalling an M memory also sets LX, exactly and without going through X. Recalls
                // from N and X leave LX alone.
                if (c == 'M') { L[kro::kLX] = M[a]; push(static_cast<ld>(M[a])); }
                else if (c == 'N') push(static_cast<ld>(N[a]));
                else push(loadSlot(XM, a));
            } else {
                int delta = s == 'D' ? -1 : 1;
                // The addition is done unsigned so that it wraps round from the largest to the
                // smallest integer, as signed overflow would be undefined.
                if (c == 'M') M[a] = static_cast<int32_t>(static_cast<uint32_t>(M[a]) + static_cast<uint32_t>(delta));
                else if (c == 'N') N[a] = N[a] + delta;
                else storeSlot(XM, a, loadSlot(XM, a) + delta);
            }
            break;
        }
        case 'm': case 'n': case 'x': {
            uint8_t s = b[i + 1];
            bool sub = isSubLetter(s);
            int64_t end;
            uint8_t K = static_cast<uint8_t>(c - 32);
            const bool direct = isDigit(b[sub ? i + 2 : i + 1]);
            int64_t a = addrOf(sub ? i + 2 : i + 1, end, sub, K, err);
            if (a == -2) RETURN_FAILED(err);
            pos = end;
            if (const int64_t via = cachedVia(sub ? i + 2 : i + 1, direct); via >= 0) {
                const int kd = c == 'm' ? 0 : c == 'n' ? 1 : 2;
                const int form = s == 'i' ? 1 : s == 'd' ? 2 : s == 'C' ? 3 : 0;
                FILL(static_cast<DecKind>(kDStoM + 4 * kd + form), end, direct ? a : via, 0, direct ? 0 : 1, 0, 0, 0.0L);
            }
            if (c == 'm') {
                // The M memories work with LX and not with X. After 2.7 LX is 2, so m5 stores 2 in
                // M5.
                if (s == 'i') M[a] = static_cast<int32_t>(static_cast<uint32_t>(M[a]) + static_cast<uint32_t>(L[kro::kLX]));
                else if (s == 'd') M[a] = static_cast<int32_t>(static_cast<uint32_t>(M[a]) - static_cast<uint32_t>(L[kro::kLX]));
                else if (s == 'C') {
                    // LX and the memory change places, and the old contents are also entered as a
                    // number, so X shows them and the former X is in Y.
                    int32_t old = M[a];
                    M[a] = L[kro::kLX];
                    L[kro::kLX] = old;
                    push(static_cast<ld>(old));
                } else M[a] = L[kro::kLX];
            } else if (c == 'n') {
                // The sum is formed in extended precision and rounded once, when it is stored as a
                // double.
                if (s == 'i') N[a] = static_cast<double>(static_cast<ld>(N[a]) + X);
                else if (s == 'd') N[a] = static_cast<double>(static_cast<ld>(N[a]) - X);
                else if (s == 'C') {
                    double old = N[a];
                    N[a] = static_cast<double>(X);
                    push(static_cast<ld>(old));
                } else N[a] = static_cast<double>(X);
            } else {
                if (s == 'i') storeSlot(XM, a, loadSlot(XM, a) + X);
                else if (s == 'd') storeSlot(XM, a, loadSlot(XM, a) - X);
                else if (s == 'C') {
                    ld old = loadSlot(XM, a);
                    storeSlot(XM, a, X);
                    push(old);
                } else storeSlot(XM, a, X);
            }
            break;
        }
        // ---- arithmetic ----
        case '+':
            // Anything pending is finished before the new operator is noted, so a row of + and -
            // works from left to right. SX keeps the sum so far while the next operand is entered.
            MULDIV();
            addSub();
            ops = (ops & 0xFF) | ('+' << 8);
            SX = X;
            FILL(kDAdd, i, 0, 0, 0, 0, 0, 0.0L);
            break;
        case '*': case '/':
            MULDIV();
            // The pending + or - in the next byte survives, as the product has to be finished
            // before it can be applied.
            ops = (ops & ~0xFF) | c;
            FILL(c == '*' ? kDMul : kDDiv, i, 0, 0, 0, 0, 0, 0.0L);
            break;
        case '=':
            MULDIV();
            addSub();
            // Nothing is pending after =, so the result can serve as the left operand of whatever
            // follows.
            ops = 0;
            updateLX();
            FILL(kDEq, i, 0, 0, 0, 0, 0, 0.0L);
            break;
        case '(': case '[': {
            if (depth >= kro::kMaxBracketDepth) FAIL(21, i);
            // The operators and both left operands are put aside under the current depth, before
            // it is raised. Inside the bracket nothing is pending.
            L[kro::kOpsSaved + depth] = ops;
            storeSlot(DR, kBracketSlot0 + 2 * depth, X);
            storeSlot(DR, kBracketSlot0 + 2 * depth + 1, SX);
            ++depth;
            ops = 0;
            break;
        }
        case ')': case ']': {
            if (depth <= 0) FAIL(22, i);
            // The inside is finished with its own operators before the outer ones return. The
            // saved X goes to Y because a waiting * or / takes its left operand there: in 2*(3+4)=
            // the bracket leaves X = 7, Y = 2 and the star, which gives 14. Round and square
            // brackets may close each other.
            MULDIV();
            addSub();
            --depth;
            ops = L[kro::kOpsSaved + depth];
            Y = loadSlot(DR, kBracketSlot0 + 2 * depth);
            SX = loadSlot(DR, kBracketSlot0 + 2 * depth + 1);
            break;
        }
        // ---- functions ----
        case 'p': push(kPi); break;
        case 'e': push(kE); break;
        case '|': X = fabsl(X); break;
        case '~': X = -X; break;
        case 'D':
            X = X * X;
            FILL(kDSqr, i, 0, 0, 0, 0, 0, 0.0L);
            break;
        case 'd':
            if (X == 0.0L) FAIL(0, i);
            X = 1.0L / X;
            FILL(kDInv, i, 0, 0, 0, 0, 0, 0.0L);
            break;
        case 'r':
            // X is +0 and not -0 at this point because of the check made between commands, so a
            // zero gives a plain zero.
            if (X < 0.0L) FAIL(12, i);
            X = sqrtl(X);
            break;
        case 's': case 'c': case 't': {
            const bool deg = b[i + 1] == 'd';
            if (deg) pos = i + 1;
            X = trig(c, deg, X);
            break;
        }
        case 'a': {
            const uint8_t s = b[i + 1];
            const bool deg = b[i + 2] == 'd';
            // The letter is consumed before the function is tried, and the d after it has
            // succeeded.
            pos = i + 1;
            ld r;
            if (const int e = inverseTrig(s, deg, X, r)) FAIL(e, i + 1);
            if (deg) pos = i + 2;
            X = r;
            break;
        }
        case 'l': {
            pos = i + 1;
            ld r;
            if (const int e = logarithm(b[i + 1], X, r)) FAIL(e, i + 1);
            X = r;
            break;
        }
        case '!': {
            ld r;
            if (const int e = factorial(X, r)) FAIL(e, i);
            X = r;
            break;
        }
        case 'B': {
            const bool f = b[i + 1] == 'f';
            ld r;
            const int e = powerOfTwo(f, X, r);
            // Error 54 belongs to the command itself and is reported there, before the position
            // moves on. The other errors are reported one character further.
            if (e == 54) FAIL(e, i);
            if (f) pos = i + 1;
            if (e) FAIL(e, i + 1);
            X = r;
            break;
        }
        case 'A': {
            ld r;
            if (const int e = powerOfTen(X, r)) FAIL(e, i);
            X = r;
            break;
        }
        case '^': {
            uint8_t s = b[i + 1];
            ld ex;
            // The exponent is read from the text and not taken from the stack, so Y stays as it
            // was. It may be a signed number with a fraction, or a memory with a direct address.
            if (isDigit(s) || s == '+' || s == '-') {
                int64_t k = i + 1;
                bool eneg = false;
                if (s == '+' || s == '-') {
                    eneg = s == '-';
                    ++k;
                    if (!isDigit(b[k])) FAIL(2, k);
                }
                int64_t end;
                int cnt;
                ex = readDigits(k, end, cnt);
                if (b[end + 1] == '.' && isDigit(b[end + 2])) {
                    // This call overwrites end and cnt, so cnt is now the number of decimals. For
                    // ^2.25 it reads 25 with cnt = 2, and the exponent becomes 2 + 25 / 100.
                    ld f = readDigits(end + 2, end, cnt);
                    // 10^4932 is the largest power of ten in the extended format, so pow10n is not
                    // asked for more.
                    ex += f / (cnt <= 4932 ? pow10n(cnt) : __builtin_infl());
                }
                if (eneg) ex = -ex;
                pos = end;
            } else if (s == 'M' || s == 'N' || s == 'X') {
                if (!isDigit(b[i + 2])) FAIL(2, i + 2);
                int64_t end;
                int64_t k = readInt(i + 2, end);
                pos = end;
                if (k > boundOf(s)) FAIL(errOf(s), end);
                ex = s == 'M' ? static_cast<ld>(M[k]) : s == 'N' ? static_cast<ld>(N[k]) : loadSlot(XM, k);
            } else {
                FAIL(1, i + 1);
            }
            ld r;
            const int e = power(X, ex, r);
            // X is replaced before the error is tested, so after a failure it holds what power()
            // left in r.
            X = r;
            if (e) FAIL(e, pos);
            break;
        }
        case 'I':
            // From 1e18 on the value stays as it is, and F below correspondingly gives 0.
            if (fabsl(X) < 1e18L) X = truncX(X);
            updateLX();
            break;
        case 'F': {
            if (fabsl(X) < 1e18L) X = X - truncX(X);
            else X = 0.0L;
            uint8_t s = b[i + 1];
            // f rounds the fraction to 15 decimals and q to 9: 0.1234567896 becomes 0.12345679
            // with q.
            if (s == 'f') { pos = i + 1; X = rintX(X * 1e15L) / 1e15L; }
            else if (s == 'q') { pos = i + 1; X = rintX(X * 1e9L) / 1e9L; }
            break;
        }
        case 'Q': case 'q': {
            uint8_t s = b[i + 1];
            pos = i + 1;
            // A character below 1 is consumed and leaves X unchanged. Above 9 the letters continue
            // the count, A for 10 and B for 11, with 18 as the most.
            if (s < '1') break;
            int digits = s <= '9' ? s - '0' : s - 55;
            if (digits > 18) digits = 18;
            ld r;
            int e10;
            const int e = significant(c == 'Q', digits, X, r, e10);
            // The decimal exponent is stored even if the command then fails.
            L[kro::kSplitExp] = e10;
            if (e) FAIL(e, pos);
            X = r;
            break;
        }
        case '>': {
            uint8_t s = b[i + 1];
            // These recall the parts left by an earlier split, or LX itself. Each also becomes the
            // new LX.
            if (s == 'A' || s == 'B' || s == 'C' || s == 'X') {
                pos = i + 1;
                int32_t v = s == 'A' ? L[kro::kSplitLead] : s == 'B' ? L[kro::kSplitNext] : s == 'C' ? L[kro::kSplitExp] : L[kro::kLX];
                L[kro::kLX] = v;
                push(static_cast<ld>(v));
                break;
            }
            bool dbl = s == '>';
            if (dbl) pos = i + 1;
            ld a = fabsl(X);
            // Zero, infinity and NaN have no decimal exponent to compute and are given 0.
            int e = (X == 0.0L || !(a < __builtin_infl())) ? 0 : floorLog10(a);
            // A single > on a value in the 32-bit range stores the rounded integer whole; the
            // doubled form >> splits every value into digits.
            if (!dbl && X >= -2147483648.0L && X <= 2147483647.0L) {
                int32_t v = static_cast<int32_t>(rintX(X));
                L[kro::kLX] = v;
                L[kro::kSplitLead] = v;
                L[kro::kSplitNext] = 0;
                L[kro::kSplitExp] = e > 0 ? e : 0;
            } else {
                // Scaling by 10^(17 - e) gives an integer of 18 digits, which is cut into two
                // groups of nine. For 12345.678 with >>, e is 4 and the factor 10^13, so the first
                // group is 123456780, the second 0 and the exponent 4.
                int64_t n = 17 - static_cast<int64_t>(e);
                if (!p10ok(n)) FAIL(100, pos);
                ld mv = rintX(X * pow10n(static_cast<int>(n)));
                // Values that cannot be converted, NaN and infinity among them, give 0 digits.
                int64_t m = (mv == mv && fabsl(mv) < 9e18L) ? static_cast<int64_t>(mv) : 0;
                int64_t hi = m / 1000000000LL, lo = m % 1000000000LL;
                // Rounding may carry into a nineteenth digit, as with a value just below a power
                // of ten. The first group is then 10^9; it becomes 10^8 and the exponent goes up
                // by one.
                if (hi >= 1000000000LL || hi <= -1000000000LL) {
                    hi = hi > 0 ? 100000000 : -100000000;
                    lo = 0;
                    ++e;
                }
                L[kro::kSplitLead] = static_cast<int32_t>(hi);
                L[kro::kSplitNext] = static_cast<int32_t>(lo);
                L[kro::kSplitExp] = e;
                L[kro::kLX] = L[kro::kSplitLead];
            }
            // X becomes the exponent and the value that was split moves to Y.
            push(static_cast<ld>(L[kro::kSplitExp]));
            break;
        }
        // ---- control flow ----
        case ':': {
            uint8_t s = b[i + 1];
            if (s == 'L') {
                if (!isDigit(b[i + 2])) FAIL(1, i + 2);
                int64_t end;
                readInt(i + 2, end);
                pos = end;
            } else {
                pos = i + 1;
            }
            FILL(kDNop, pos, 0, 0, 0, 0, 0, 0.0L);
            break;
        }
        case 'G': case 'C': {
            int64_t end;
            const bool direct = isDigit(b[i + 1]);
            // The label number may be indirect. A negative or unusable memory value comes back as
            // -1 and gets the same error as a number that is too large.
            int64_t n = direct ? readInt(i + 1, end) : address(i + 1, end, false, err);
            if (n == -2) RETURN_FAILED(err);
            pos = end;
            if (n < 0 || n > kro::kMaxLabel) FAIL(c == 'G' ? 74 : 75, end);
            int32_t rd = RS[kro::kRtnDepth];
            if (c == 'C' && rd >= 4 * kro::kMaxCallDepth) FAIL(9, end);
            int64_t target = LT[n];
            if (target <= 0 || target > last) {
                int r = fail(7, end);
                // Set after fail(), which prepares the report, and again counting from 1.
                ER[kro::kErJumpPosition] = static_cast<int32_t>(i + 1);
                RETURN_FAILED(r);
            }
            if (c == 'C') {
                if (rd < 0) rd = 0;
                // The depth grows by 4 per call, so the first call raises it from 0 to 4 and
                // stores its return position in RS[1]. That position is the last digit of the
                // label number, and R continues behind it.
                rd += 4;
                RS[kro::kRtnDepth] = rd;
                RS[rd / 4] = static_cast<int32_t>(end);
            } else if (direct) {
                // Just the jump with a direct number is recorded. A call also changes the return
                // stack and runs from the bytes each time.
                FILL(kDGoto, end, target, 0, 0, 0, 0, 0.0L);
            }
            pos = target;
            break;
        }
        case 'R': {
            int32_t rd = RS[kro::kRtnDepth];
            // Less than 4 means that no call is open. The upper limit keeps the index below inside
            // the stack.
            if (rd < 4 || rd > 4 * kro::kMaxCallDepth) {
                int r = fail(8, i);
                ER[kro::kErJumpPosition] = static_cast<int32_t>(i + 1);
                RETURN_FAILED(r);
            }
            int64_t back = RS[rd / 4];
            RS[kro::kRtnDepth] = rd - 4;
            if (back < 0) back = 0;
            pos = back;
            break;
        }
        case 'L': {
            uint8_t K = b[i + 1];
            if (!(K == 'M' || K == 'N' || K == 'X')) FAIL(2, i + 1);
            int64_t end;
            int64_t a = addrOf(i + 2, end, false, K, err);
            if (a == -2) RETURN_FAILED(err);
            uint8_t st = b[end + 1];
            if (!(st == 'I' || st == 'D' || st == '*')) FAIL(4, end + 1);
            int64_t j = end + 2;
            if (isDigit(b[i + 2])) {
                int en_ = 0;
                int64_t at_ = 0;
                int64_t t_ = skipTarget(j, 3, en_, at_);
                if (t_ >= 0) FILL(K == 'M' ? kDLoopM : K == 'N' ? kDLoopN : kDLoopX, j, a, t_, 0, st, 0, 0.0L);
            }
            // An N memory holds a double, so X is rounded to double before the comparison.
            // Otherwise a value such as 1/3, stored there and compared with the extended original,
            // would not be equal.
            bool eq;
            if (K == 'M') eq = zeroAsDouble(X - static_cast<ld>(M[a]));
            else if (K == 'N') eq = static_cast<double>(X) - N[a] == 0.0;
            else eq = zeroAsDouble(X - loadSlot(XM, a));
            // The comparison comes before the step. With X = 3 and M5 = 1, LM5I steps to 2, then
            // to 3, and on the third pass finds equality and skips, leaving M5 at 3.
            if (eq) {
                SKIP(j, 3);
            } else {
                if (K == 'M') {
                    int32_t d = st == 'I' ? 1 : st == 'D' ? -1 : M[0];  // L*: the step in M0
                    M[a] = static_cast<int32_t>(static_cast<uint32_t>(M[a]) + static_cast<uint32_t>(d));
                } else if (K == 'N') {
                    // For the star form the step is in memory 0 of the same kind, read anew on
                    // each pass.
                    N[a] = N[a] + (st == 'I' ? 1.0 : st == 'D' ? -1.0 : N[0]);
                } else {
                    ld d = st == 'I' ? 1.0L : st == 'D' ? -1.0L : loadSlot(XM, 0);
                    storeSlot(XM, a, loadSlot(XM, a) + d);
                }
                // The operand itself is the last character consumed, so the text behind it runs
                // next.
                pos = j;
            }
            break;
        }
        case 'Z': case 'z': {
            int64_t r = i + 1;
            ld v = 0;
            bool isN = false;
            double nv = 0;
            int64_t za = 0;
            if (c == 'z') {
                uint8_t K = b[i + 1];
                if (!(K == 'M' || K == 'N' || K == 'X')) FAIL(2, i + 1);
                int64_t end;
                int64_t a = addrOf(i + 2, end, false, K, err);
                if (a == -2) RETURN_FAILED(err);
                za = a;
                if (K == 'M') v = static_cast<ld>(M[a]);
                else if (K == 'N') { isN = true; nv = N[a]; v = nv; }
                else v = loadSlot(XM, a);
                r = end + 1;
            }
            uint8_t rel = b[r];
            if (!(rel == '=' || rel == '<' || rel == '>')) FAIL(c == 'Z' ? 1 : 3, r);
            bool orEq = false;
            if (rel != '=' && b[r + 1] == '=') { orEq = true; ++r; }
            else if (rel == '=' && b[r + 1] == '=') { ++r; }
            bool res;
            if (rel == '=') {
                res = isN ? (static_cast<double>(X) - nv == 0.0) : zeroAsDouble(X - v);
            } else {
                ld xv = isN ? static_cast<ld>(static_cast<double>(X)) : X;
                // The memory, or zero, is the left side: zM5< holds if M5 is less than X, and Z<
                // if 0 is less than X.
                if (rel == '<') res = orEq ? v <= xv : v < xv;
                else res = orEq ? v >= xv : v > xv;
            }
            int64_t j = r + 1;
            // Recorded whichever way the comparison went, because the entry holds both positions.
            // If the skip operand cannot be read nothing is recorded, and the error waits until a
            // skip is needed.
            if (c == 'Z' || isDigit(b[i + 2])) {
                int en_ = 0;
                int64_t at_ = 0;
                int64_t t_ = skipTarget(j, c == 'Z' ? 1 : 4, en_, at_);
                if (t_ >= 0) {
                    const uint8_t K = b[i + 1];
                    const DecKind kind = c == 'Z' ? kDCmpZ : K == 'M' ? kDCmpM : K == 'N' ? kDCmpN : kDCmpX;
                    FILL(kind, j, za, t_, 0, rel, orEq ? 1 : 0, 0.0L);
                }
            }
            // If the relation holds, the text behind the operand runs; otherwise it is skipped.
            if (res) pos = j;
            else SKIP(j, c == 'Z' ? 1 : 4);
            break;
        }
        case 'u': {
            // The command changes the text that the entries were decoded from. They are all
            // discarded beforehand and none are made again in this call, so no old form of a
            // command can run.
            cacheOn = false;
            tab.clear();
            int64_t at = pos;  // pos itself stays out of memory
            if (const TextFailure f = textWrite(ProgramText{b, last, LT}, i, X, at)) FAIL_AT(f);
            pos = at;
            break;
        }
        case 'U': {
            int64_t at = pos;
            // This may change memories, which the recorded entries survive because they hold
            // addresses and not contents.
            if (const TextFailure f = dataRead(ProgramText{b, last, LT}, i, X, M, N, XM, at)) FAIL_AT(f);
            pos = at;
            break;
        }
        case 'V': {
            const int r = longNumber(b[i + 1], M, this->N, L, DRi + kScratchInt0);
            // The position stays on the V, with the letter behind it unread, when the command is
            // passed to the program. Otherwise the letter is consumed before the result is looked
            // at.
            if (r == kLongNotMine) {  // the program runs it
                C[kro::kCtlCommand] = 'V';
                RETURN(kro::kRetHostCommand);
            }
            pos = i + 1;
            if (r != kLongDone) FAIL(r, i + 1);
            break;
        }
        // ---- graph parameters ----
        case 'g': {
            uint8_t s = b[i + 1];
            pos = i + 1;
            switch (s) {
            case 'x': G[kro::kGrfX] = static_cast<double>(X); break;
            case 'y': G[kro::kGrfY] = static_cast<double>(X); break;
            case 'z': G[kro::kGrfZ] = static_cast<double>(X); break;
            case 'X': push(static_cast<ld>(G[kro::kGrfX])); break;
            case 'Y': push(static_cast<ld>(G[kro::kGrfY])); break;
            case 'Z': push(static_cast<ld>(G[kro::kGrfZ])); break;
            case 'c': G[kro::kGrfColour] = static_cast<double>(X); break;
            case 'P': RETURN(kro::kRetPlot2D);
            case 'p': RETURN(kro::kRetPlot3D);
            case 'J': RETURN(kro::kRetGraphJ);
            case 'C': RETURN(kro::kRetColour16);
            case 'E': RETURN(kro::kRetGraphEnd);
            case 'S': case 's': {
                bool lv = b[i + 2] == 'L';
                if (lv) pos = i + 2;
                RETURN(s == 'S' ? (lv ? kro::kRetGraph2DL : kro::kRetGraph2D)
                                : (lv ? kro::kRetGraph3DL : kro::kRetGraph3D));
            }
            case 'L': case 'R': {
                uint8_t t = b[i + 2];
                pos = i + 2;
                // The x, y and z values of each side lie next to each other, so the letter's
                // distance from x selects the one meant.
                int base = s == 'L' ? kro::kGrfLeft : kro::kGrfRight;
                if (t == 'x' || t == 'y' || t == 'z') {
                    // Values for the L side are stored without their sign, those for the R side as
                    // they are.
                    ld v = s == 'L' ? fabsl(X) : X;
                    G[base + (t - 'x')] = static_cast<double>(v);
                } else if (t == 'X' || t == 'Y' || t == 'Z') {
                    push(static_cast<ld>(G[base + (t - 'X')]));
                } else if (s == 'L' && (t == 'c' || t == 'C')) {
                    // The colour is stored first, as the return that follows hands control to the
                    // caller.
                    G[kro::kGrfSecondColour] = static_cast<double>(X);
                    RETURN(t == 'c' ? kro::kRetSecondColour : kro::kRetSecondColour16);
                } else {
                    FAIL(2, i + 2);
                }
                break;
            }
            default:
                FAIL(1, i + 1);
            }
            break;
        }
        // ---- hand-overs ----
        case 'J': case 'j': case 'T': case '#': case '%': case '&':
            // Just the command letter is consumed here, and the position stays on it. P and @
            // below also consume the next character and pass it on.
            C[kro::kCtlCommand] = c;
            RETURN(kro::kRetHostCommand);
        case 'P': case '@': {
            uint8_t s = b[i + 1];
            C[kro::kCtlCommand] = c;
            C[kro::kCtlCommandNext] = s;
            // Version and build are written again here, so they are right even if the call began
            // without a full initialisation.
            if (c == '@' && s == 'D') {
                C[kro::kCtlVersion] = kVersion;
                C[kro::kCtlBuild] = kBuild;
            }
            pos = i + 1;
            RETURN(kro::kRetHostCommand);
        }
        case '`': RETURN(kro::kRetShowX);
        case '\'': RETURN(kro::kRetPrintX);
        case '"': RETURN(kro::kRetRecordX);
        case '$':
            C[kro::kCtlCommand] = c;
            C[kro::kCtlCommandNext] = b[i + 1];
            pos = i + 1;
            RETURN(kro::kRetDate);
        case ',': RETURN(kro::kRetHalt);
        case ';': {
            if (pos < last) {
                const void* p = std::memchr(b + pos + 1, 13, static_cast<size_t>(last - pos));
                // The position stops in front of the carriage return, as in decodeAt(), so that a
                // recorded remark and a fresh one end at the same place.
                pos = p ? static_cast<const uint8_t*>(p) - b - 1 : last;
            }
            FILL(kDNop, pos, 0, 0, 0, 0, 0, 0.0L);
            break;
        }
        case '_':
            FILL(kDNop, i, 0, 0, 0, 0, 0, 0.0L);
            break;
        default:
            FAIL(1000, i);
        }
        // Each command that leaves the switch by break passes here, which keeps a zero or denormal
        // X at +0 for the next one.
        ZERO_EXP();
    }
#undef RETURN
#undef FAIL
#undef FAIL_AT
#undef RETURN_FAILED
#undef MULDIV
#undef SKIP
#undef FILL
#undef STORE_DEC
#undef ZERO_TINY
#undef ZERO_EXP
#undef sync
#undef push
#undef updateLX
#undef addSub
}

}  // namespace

// Takes the state out of the caller's blocks, replaces unusable values by defaults, runs the
// engine and returns its code. The first argument is ignored. The blocks must stay valid for the
// length of the call and are changed in place.
extern "C" KRO_EXPORT int32_t SbDl(int32_t, int32_t* LReg, int32_t* DllCtl, int32_t* DllRtnStk,
                                   int32_t* DllEr, int32_t* DllLblTbl, int32_t* MMem,
                                   int32_t* DllReg, int32_t* DllXMem, double* NMem,
                                   double* GrfPrm, double* DReg, uint8_t* bytes) {
    // The results depend on 64-bit precision and rounding to nearest, which 0x037F selects, while
    // the caller may work with another setting. run() comes back here on every path, so the
    // caller's word is restored before the return.
    const uint16_t savedCw = getCw();
    setCw(0x037F);
    Engine g;
    g.L = LReg;
    g.C = DllCtl;
    g.RS = DllRtnStk;
    g.ER = DllEr;
    g.LT = DllLblTbl;
    g.M = MMem;
    g.DRi = DllReg;
    // One block with two views: 80-bit slots by byte and the work area for V by integer.
    g.DR = reinterpret_cast<uint8_t*>(DllReg);
    g.XM = reinterpret_cast<uint8_t*>(DllXMem);
    g.N = NMem;
    g.G = GrfPrm;
    g.D = DReg;
    g.b = bytes;
    // DllCtl[kCtlFirstIndex] is not read: the program always starts texts at index 0
    g.last = DllCtl[kro::kCtlLastIndex];
    g.X = loadSlot(g.DR, kro::kSlotX);
    g.Y = loadSlot(g.DR, kro::kSlotY);
    g.SX = loadSlot(g.DR, kro::kSlotSX);
    g.ops = LReg[kro::kPendingOps];
    // Unknown operator codes are dropped, byte by byte. If the second byte is neither + nor -,
    // everything above the first goes; the last step removes the upper half.
    if ((g.ops & 0xFF) != '*' && (g.ops & 0xFF) != '/') g.ops &= ~0xFF;
    if (((g.ops >> 8) & 0xFF) != '+' && ((g.ops >> 8) & 0xFF) != '-') g.ops &= 0xFF;
    g.ops &= 0xFFFF;
    const int32_t lb = LReg[kro::kOpsStackTop];
    constexpr int32_t kOpsStackFull = kro::kOpsStackEmpty + 4 * kro::kMaxBracketDepth;
    // Offsets outside the stack or not divisible by 4 count as no open bracket. Without this a
    // damaged value would index outside the saved slots.
    g.depth = (lb >= kro::kOpsStackEmpty && lb <= kOpsStackFull && (lb - kro::kOpsStackEmpty) % 4 == 0)
                  ? (lb - kro::kOpsStackEmpty) / 4
                  : 0;
    const int32_t rd = DllRtnStk[kro::kRtnDepth];
    // The same care for the return stack: an impossible depth empties it.
    if (rd < 0 || rd > 4 * kro::kMaxCallDepth || rd % 4) DllRtnStk[kro::kRtnDepth] = 0;
    g.pos = DllCtl[kro::kCtlLastConsumed];
    g.cmdIdx = 0;
    int entry = DllCtl[kro::kCtlEntryCode];
    // The entry code is used up by this call, so the next one sees 0 unless the caller sets a new
    // code.
    DllCtl[kro::kCtlEntryCode] = 0;
    // The end is corrected before the position, which is then limited by it. An earlier error may
    // have left the position up to eight characters past the end.
    if (g.last < -1) g.last = -1;
    if (g.pos > g.last) g.pos = g.last;
    int32_t r = g.run(entry);
    setCw(savedCw);
    return r;
}
