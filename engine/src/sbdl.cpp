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
#include "x87.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using namespace kroe;

constexpr int32_t kVersion = 10000;  // 1.0000 x 10000
constexpr int32_t kBuild = 4;

constexpr int kBracketSlot0 = 1800;  // DllReg slots 1800..1899: saved X and SX per open bracket
constexpr int kScratchInt0 = 275;    // DllReg as int32: ints 275..3299 (bytes 1100..13199), V* / V/ work
constexpr int64_t kLimb = 100000000;

inline bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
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

// Floor division helpers for the long-number commands.
inline void floorDiv(__int128 v, int64_t d, __int128& q, int64_t& r) {
    if (v >= 0 && v <= static_cast<__int128>(INT64_MAX)) {
        int64_t w = static_cast<int64_t>(v);
        q = w / d;
        r = w % d;
        return;
    }
    q = v / d;
    __int128 rr = v % d;
    if (rr < 0) { rr += d; q -= 1; }
    r = static_cast<int64_t>(rr);
}

struct Engine {
    int32_t* L;
    int32_t* C;
    int32_t* RS;
    int32_t* ER;
    int32_t* LT;
    int32_t* M;
    int32_t* DRi;
    uint8_t* DR;
    uint8_t* XM;
    double* N;
    double* G;
    double* D;
    uint8_t* b;
    int64_t last;

    ld X, Y, SX;
    int64_t pos;      // index of the last consumed character
    int32_t ops;      // pending operators (LReg[10] layout)
    int depth;        // open brackets
    int64_t cmdIdx;   // index of the command character
    int32_t* errSlot; // unused

    // ---- errors -------------------------------------------------------------
    int fail(int num, int64_t at) {
        for (int k = 0; k <= 7; ++k) ER[k] = 0;
        ER[0] = num;
        ER[1] = static_cast<int32_t>(at + 1);
        ER[3] = b[cmdIdx];
        ER[4] = (at >= 0 && at <= last + 8) ? b[at] : 0;
        if (num == 2 || num == 3 || num == 4 || num == 19) {
            for (int k = 0; k < 3; ++k) {
                int64_t j = cmdIdx + 1 + k;
                if (j < at) ER[5 + k] = b[j];
            }
        }
        pos = at > last + 8 ? last + 8 : at;
        return 900;
    }

    void updateLX() {
        if (X >= -2147483648.0L && X <= 2147483647.0L) L[0] = nearestInt32(X);
    }
    void push(ld v) { Y = X; X = v; }

    // Digits starting at index i (b[i] a digit): value clamped to 1e12, end = last digit.
    int64_t readInt(int64_t i, int64_t& end) {
        // addresses and labels are mostly one or two digits
        if (!isDigit(b[i])) { end = i - 1; return 0; }
        int64_t v = b[i] - '0';
        if (!isDigit(b[i + 1])) { end = i; return v; }
        v = v * 10 + (b[i + 1] - '0');
        i += 2;
        if (!isDigit(b[i])) { end = i - 1; return v; }
        while (isDigit(b[i])) {
            if (v < 1000000000000LL) v = v * 10 + (b[i] - '0');
            ++i;
        }
        end = i - 1;
        return v;
    }

    // Reads digits into an extended value as X*10+digit; end = last digit index.
    ld readDigits(int64_t i, int64_t& end, int& count) {
        if (!isDigit(b[i + 1])) {  // a single digit
            end = i;
            count = 1;
            return static_cast<ld>(b[i] - '0');
        }
        uint64_t u = 0;
        int c = 0;
        while (isDigit(b[i]) && u < 1000000000000000000ULL) {
            u = u * 10 + (b[i] - '0');
            ++i;
            ++c;
        }
        ld v = static_cast<ld>(u);
        while (isDigit(b[i])) {
            v = v * 10.0L + static_cast<ld>(b[i] - '0');
            ++i;
            ++c;
        }
        end = i - 1;
        count = c;
        return v;
    }

    // Memory value rounded to an index (negative or huge -> -1).
    static int64_t roundIndex(ld v) {
        if (!(v == v) || v < -0.5L || v > 1e12L) return -1;
        return static_cast<int64_t>(rintX(v));
    }
    static int boundOf(uint8_t k) { return k == 'M' ? kro::kMaxM : k == 'N' ? kro::kMaxN : kro::kMaxX; }
    static int errOf(uint8_t k) { return k == 'M' ? 71 : k == 'N' ? 72 : 73; }

    // Address at index i: digits, or an indirect M/N/X followed by digits.
    // Returns -2 on error (already filled), otherwise the address (unchecked; -1 = negative).
    int64_t address(int64_t i, int64_t& end, bool afterSub, int& err) {
        uint8_t c = b[i];
        if (isDigit(c)) return readInt(i, end);
        if (c == 'M' || c == 'N' || c == 'X') {
            if (!isDigit(b[i + 1])) { err = fail(3, i + 1); return -2; }
            int64_t k = readInt(i + 1, end);
            if (k > boundOf(c)) { err = fail(errOf(c), end); return -2; }
            if (c == 'M') return M[k] < 0 ? -1 : M[k];  // -2 is the error mark
            if (c == 'N') return roundIndex(static_cast<ld>(N[k]));
            return roundIndex(loadSlot(XM, k));
        }
        err = fail(afterSub ? 3 : 2, i);
        return -2;
    }
    // Address with the bound of kind k checked; plain digits are decoded in
    // line, everything else goes through checkedAddress.
    __attribute__((always_inline)) int64_t addrOf(int64_t i, int64_t& end, bool afterSub, uint8_t kind, int& err) {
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
        if (direct) return 0;
        if (b[i] != 'M') return -1;
        int64_t end;
        return readInt(i + 1, end);
    }
    // Address with the bound of kind k checked.
    int64_t checkedAddress(int64_t i, int64_t& end, bool afterSub, uint8_t kind, int& err) {
        int64_t a = address(i, end, afterSub, err);
        if (a == -2) return -2;
        if (a < 0 || a > boundOf(kind)) { err = fail(errOf(kind), end); return -2; }
        return a;
    }

    // ---- skip operand -------------------------------------------------------
    // j: index of the skip operand's first character. Returns the new
    // position, or -1 with the error number and index to report.
    int64_t skipTarget(int64_t j, int errNum, int& en, int64_t& at) const {
        uint8_t c = b[j];
        if (c >= '1' && c <= '9') return j + 10 * (c - '0');
        if (c == '_') {
            if (j + 1 <= last) {
                const void* p = std::memchr(b + j + 1, '_', static_cast<size_t>(last - j));
                if (p) return static_cast<const uint8_t*>(p) - b;
            }
            en = 19;
            at = j > last ? j : last;
            return -1;
        }
        en = errNum;
        at = j;
        return -1;
    }

    int handover(int code) {
        storeSlot(DR, 0, X);
        storeSlot(DR, 1, Y);
        storeSlot(DR, 2, SX);
        L[10] = ops;
        L[50] = 200 + 4 * depth;
        L[5] = depth;
        C[kro::kCtlLastConsumed] = static_cast<int32_t>(pos);
        // X
        int e = biasedExp(X);
        if (e == 0) {
            X = 0.0L;
            storeSlot(DR, 0, X);
            D[0] = 0.0;
        } else if (e >= 0x43FF) {
            ER[9] = 9;
        } else if (e < 0x3C01) {
            D[0] = 0.0;
            ER[9] = 8;
        } else if (const double d = static_cast<double>(X); std::isinf(d)) {
            ER[9] = 9;  // just below 2^1024 the nearest double is already infinite
        } else {
            D[0] = d;
        }
        int ey = biasedExp(Y);
        if (ey == 0 || ey < 0x3C01) D[1] = 0.0;
        else if (ey < 0x43FF && !std::isinf(static_cast<double>(Y))) D[1] = static_cast<double>(Y);
        return code;
    }

    int run(int entry);
    int loop();
    int labelScan();
    int vcommand(int& err);
    int dataRead(int& err);
    int textWrite(int& err);
};

int Engine::labelScan() {
    for (int i = 0; i <= kro::kMaxLabel; ++i) LT[i] = 0;
    for (int64_t i = 0; i <= last; ++i) {
        uint8_t c = b[i];
        if (c == ';') {
            if (i + 1 > last) break;
            const void* p = std::memchr(b + i + 1, 13, static_cast<size_t>(last - i));
            if (!p) break;
            i = static_cast<const uint8_t*>(p) - b;
        } else if (c == ':') {
            uint8_t n = b[i + 1];
            if (n == ':') break;
            if (n == 'L') {
                cmdIdx = i;
                if (!isDigit(b[i + 2])) return fail(70, i + 2);
                int64_t end;
                int64_t v = readInt(i + 2, end);
                if (v > kro::kMaxLabel) return fail(70, end);
                LT[v] = static_cast<int32_t>(end);
                i = end;
            }
        }
    }
    return 0;
}

// V+ V- V* V/ VZ VC Vz Vc; returns 0 when done, 900 on error, 9 to hand over.
int Engine::vcommand(int& err) {
    int64_t si = cmdIdx + 1;
    uint8_t s = b[si];
    auto blk = [&](int64_t lastIdx, int64_t n) -> int {
        if (lastIdx < 0) return fail(79, si);
        if (lastIdx > kro::kMaxM) return fail(71, si);
        if (lastIdx - n < 100) return fail(81, si);
        return 0;
    };
    // The cells a..z of a memory whose last index is `top`; an index beyond
    // it is error `tooFar`.
    auto range = [&](int64_t a, int64_t z, int64_t top, int tooFar) -> int {
        if (a < 0 || z < 0) return fail(79, si);
        if (a > top || z > top) return fail(tooFar, si);
        return 0;
    };
    // VZ / Vz clear the cells whose first and last index stand in M[cell],
    // M[cell + 1]; VC / Vc copy them to the cells from M[cell + 2] on.
    auto clearCells = [&](auto* mem, int cell, int64_t top, int tooFar) -> int {
        pos = si;
        const int64_t a = M[cell], z = M[cell + 1];
        if ((err = range(a, z, top, tooFar))) return err;
        for (int64_t i = a; i <= z; ++i) mem[i] = 0;
        return 0;
    };
    auto copyCells = [&](auto* mem, int cell, int64_t top, int tooFar) -> int {
        pos = si;
        const int64_t a = M[cell], z = M[cell + 1], t = M[cell + 2];
        if ((err = range(a, z, top, tooFar))) return err;
        if (z >= a) {
            if (t < 0) return err = fail(79, si);
            if (t + (z - a) > top) return err = fail(tooFar, si);
            for (int64_t i = 0; i <= z - a; ++i) mem[t + i] = mem[a + i];
        }
        return 0;
    };
    switch (s) {
    case '+':
    case '-': {
        pos = si;
        int64_t n = M[50];
        if (n < 1 || n > 1500) return err = fail(80, si);
        int base = s == '+' ? 41 : 45;
        int64_t a = M[base], bb = M[base + 1], r = M[base + 2];
        if ((err = blk(a, n)) || (err = blk(bb, n)) || (err = blk(r, n))) return err;
        int64_t carry = 0;
        for (int64_t k = 0; k < n; ++k) {
            int64_t v = s == '+' ? static_cast<int64_t>(M[a - k]) + M[bb - k] + carry
                                 : static_cast<int64_t>(M[a - k]) - M[bb - k] + carry;
            __int128 q;
            int64_t rem;
            floorDiv(v, kLimb, q, rem);
            carry = static_cast<int64_t>(q);
            M[r - k] = static_cast<int32_t>(rem);
        }
        M[0] = static_cast<int32_t>(carry);
        return 0;
    }
    case '*': {
        pos = si;
        int64_t n = M[50];
        if (n < 1 || n > 1500) return err = fail(80, si);
        int64_t a = M[51], bl = M[52], r = M[53], bf = M[54];
        if ((err = blk(a, n))) return err;
        if (bl < 0) return err = fail(79, si);
        if (bl > kro::kMaxM) return err = fail(71, si);
        if (bf < bl - n || bf > bl) return err = fail(82, si);
        if (bf <= 100) return err = fail(81, si);
        int64_t k = bl - bf + 1;
        int64_t plen = n + k;
        if (r < 0) return err = fail(79, si);
        if (r > kro::kMaxM) return err = fail(71, si);
        if (r - plen < 100) return err = fail(81, si);
        int32_t* buf = DRi + kScratchInt0;
        __int128 acc = 0;
        for (int64_t c = 0; c < plen; ++c) {
            int64_t lo = c - k + 1 > 0 ? c - k + 1 : 0;
            int64_t hi = c < n - 1 ? c : n - 1;
            for (int64_t i = lo; i <= hi; ++i)
                acc += static_cast<int64_t>(M[a - i]) * static_cast<int64_t>(M[bl - (c - i)]);
            __int128 q;
            int64_t rem;
            floorDiv(acc, kLimb, q, rem);
            buf[c] = static_cast<int32_t>(rem);
            acc = q;
        }
        for (int64_t c = 0; c < plen; ++c) M[r - c] = buf[c];
        M[0] = static_cast<int32_t>(static_cast<int64_t>(acc));
        L[0] = 0;
        return 0;
    }
    case '/': {
        pos = si;
        int64_t n = M[50];
        if (n < 1 || n > 1500) return err = fail(80, si);
        int64_t a = M[55], dv = M[56], qb = M[57];
        if ((err = blk(a, n)) || (err = blk(dv, n)) || (err = blk(qb, n))) return err;
        int32_t* W1 = M + (22000 - n + 1);  // dividend copy, most significant first
        int32_t* W2 = M + (24000 - n + 1);  // divisor copy
        for (int64_t i = 0; i < n; ++i) {
            int64_t va = M[a - n + 1 + i], vd = M[dv - n + 1 + i];
            // limbs are kept in 0..10^8-1 for the division
            W1[i] = static_cast<int32_t>(((va % kLimb) + kLimb) % kLimb);
            W2[i] = static_cast<int32_t>(((vd % kLimb) + kLimb) % kLimb);
        }
        int64_t lead = 0;
        while (lead < n && W2[lead] == 0) ++lead;
        if (lead == n) return err = fail(0, si);
        int64_t m = n - lead;
        const int32_t* d = W2 + lead;
        int32_t* rr = DRi + kScratchInt0;  // m+1 limbs, most significant first
        for (int64_t j = 0; j <= m; ++j) rr[j] = 0;
        ld den = m >= 2 ? static_cast<ld>(d[0]) * 1e8L + d[1] : static_cast<ld>(d[0]);
        for (int64_t i = 0; i < n; ++i) {
            for (int64_t j = 0; j < m; ++j) rr[j] = rr[j + 1];
            rr[m] = W1[i];
            ld num = m >= 2 ? (static_cast<ld>(rr[0]) * 1e16L + static_cast<ld>(rr[1]) * 1e8L + rr[2])
                            : static_cast<ld>(rr[0]) * 1e8L + rr[1];
            ld qe = floorl(num / den);
            int64_t q = qe < 0 ? 0 : qe > 99999999.0L ? 99999999 : static_cast<int64_t>(qe);
            // rr -= q * d
            auto subMul = [&](int64_t qq) -> int64_t {  // returns final borrow (<=0) or 0
                int64_t carry = 0;
                for (int64_t j = m; j >= 0; --j) {
                    int64_t dj = j >= 1 ? d[j - 1] : 0;
                    int64_t v = rr[j] - qq * dj + carry;
                    __int128 qd;
                    int64_t rem;
                    floorDiv(v, kLimb, qd, rem);
                    rr[j] = static_cast<int32_t>(rem);
                    carry = static_cast<int64_t>(qd);
                }
                return carry;
            };
            auto addD = [&]() -> int64_t {
                int64_t carry = 0;
                for (int64_t j = m; j >= 0; --j) {
                    int64_t dj = j >= 1 ? d[j - 1] : 0;
                    int64_t v = rr[j] + dj + carry;
                    carry = v >= kLimb ? 1 : 0;
                    rr[j] = static_cast<int32_t>(v - carry * kLimb);
                }
                return carry;
            };
            auto geD = [&]() -> bool {
                if (rr[0] != 0) return true;
                for (int64_t j = 1; j <= m; ++j) {
                    if (rr[j] != d[j - 1]) return rr[j] > d[j - 1];
                }
                return true;
            };
            int64_t borrow = subMul(q);
            while (borrow < 0) {
                borrow += addD();
                --q;
            }
            while (geD()) {
                subMul(1);
                ++q;
            }
            M[qb - n + 1 + i] = static_cast<int32_t>(q);
        }
        M[0] = 0;
        L[0] = 0;
        return 0;
    }
    case 'Z': return clearCells(M, 75, kro::kMaxM, 71);
    case 'C': return copyCells(M, 71, kro::kMaxM, 71);
    case 'z': return clearCells(N, 85, kro::kMaxN, 72);
    case 'c': return copyCells(N, 81, kro::kMaxN, 72);
    default:
        C[kro::kCtlCommand] = 'V';
        pos = cmdIdx;
        return 9;
    }
}

// U s L t
int Engine::dataRead(int& err) {
    int64_t i = cmdIdx + 1;
    if (!isDigit(b[i])) return err = fail(2, i);
    int64_t e1;
    int64_t s = readInt(i, e1);
    uint8_t kind = b[e1 + 1];
    if (!(kind == 'M' || kind == 'N' || kind == 'X' || kind == 'm' || kind == 'n' || kind == 'x'))
        return err = fail(17, e1 + 1);
    if (!isDigit(b[e1 + 2])) return err = fail(2, e1 + 2);
    int64_t e2;
    int64_t t = readInt(e1 + 2, e2);
    pos = e2;
    if (!(X >= 0.0L && X <= 10000.0L)) return err = fail(70, cmdIdx);
    int64_t lbl = static_cast<int64_t>(rintX(X));
    uint8_t K = kind;
    if (kind >= 'a') {
        if (s > kro::kMaxN || t > kro::kMaxN) return err = fail(72, e2);
        K = static_cast<uint8_t>(kind - 32);
        s = roundIndex(static_cast<ld>(N[s]));
        t = roundIndex(static_cast<ld>(N[t]));
    }
    if (s < 0 || s > boundOf(K)) return err = fail(errOf(K), e2);
    if (t < 0 || t > boundOf(K)) return err = fail(errOf(K), e2);
    if (s > t) return err = fail(errOf(K), e2);
    int64_t p = LT[lbl];
    if (p <= 0 || p > last) return err = fail(16, cmdIdx);
    int64_t q = p + 1;
    for (int64_t idx = s; idx <= t; ++idx) {
        // find the next number
        bool neg = false;
        for (;;) {
            if (q > last) return err = fail(18, e2);
            uint8_t c = b[q];
            if (isDigit(c)) break;
            if (c == ';') {
                while (q <= last && b[q] != 13) ++q;
                continue;
            }
            if (c == '-' && q + 1 <= last && isDigit(b[q + 1])) {
                neg = true;
                ++q;
                break;
            }
            ++q;
        }
        ld v = 0;
        while (q <= last && isDigit(b[q])) {
            v = v * 10.0L + (b[q] - '0');
            ++q;
        }
        if (neg) v = -v;
        if (K == 'M') {
            ld w = v > 2147483647.0L ? 2147483647.0L : v < -2147483648.0L ? -2147483648.0L : v;
            M[idx] = static_cast<int32_t>(w);
        } else if (K == 'N') {
            N[idx] = static_cast<double>(v);
        } else {
            storeSlot(XM, idx, v);
        }
    }
    return 0;
}

// u; text to the line end written after the label named by X.
int Engine::textWrite(int& err) {
    int64_t i = cmdIdx + 1;
    if (b[i] != ';') return err = fail(1, i);
    pos = i;
    if (!(X >= 0.0L && X <= 10000.0L)) return err = fail(70, i);
    int64_t lbl = static_cast<int64_t>(rintX(X));
    int64_t p = LT[lbl];
    if (p <= 0 || p > last) return err = fail(13, i);
    int64_t s = i + 1;
    int64_t e = s;
    while (e <= last && b[e] != 13) ++e;
    int64_t len = e - s;  // characters s..e-1
    int64_t dst = p + 2;
    if (len > 0 && dst + len - 1 >= last) return err = fail(14, i);
    if (len > 0) std::memmove(b + dst, b + s, static_cast<size_t>(len));
    pos = e > last ? last : e;  // continue on the next line (the CR is skipped as a blank)
    return 0;
}

int Engine::run(int entry) {
    // ---- initialisation by entry code ----
    if (entry >= 7 && entry <= 11) {
        if (entry >= 10) {
            for (int k = 0; k <= 16; ++k) C[k] = k;
            C[17] = -1;
            C[18] = 180;
            C[19] = 11356;
            for (int k = 0; k < 8; ++k) C[20 + k] = 1 << (4 * k);
            C[30] = 0x037F;
            C[31] = 0x077F;
            C[32] = 0x0B7F;
            C[33] = 0x0F7F;
            C[34] = 0x027F;
            C[35] = 0x43FF;
            C[36] = 0x3C01;
            C[37] = 2147483647;
            C[38] = static_cast<int32_t>(-2147483647 - 1);
            int64_t p = 1;
            for (int k = 0; k < 10; ++k) { C[50 + k] = static_cast<int32_t>(p); p *= 10; }
            C[70] = 10000;
            C[71] = 1050;
            C[72] = 2050;
            C[73] = 20050;
            C[74] = 24000;
            C[kro::kCtlVersion] = kVersion;
            C[kro::kCtlBuild] = kBuild;
            storeSlot(DR, 101, kE);
            X = static_cast<ld>(D[0]);
            ER[0] = -1;
            RS[0] = 0;
            L[6] = 0;
        }
        if (entry != 9) {
            depth = 0;
            ops = 0;
        }
        cmdIdx = 0;
        int r = labelScan();
        if (r) return handover(r);
        if (entry == 7 || entry == 10) pos = -1;
    } else if (entry == 1) {
        ops = 0;
        L[6] = 0;
    } else if (entry == 2) {
        Y = X;
        X = static_cast<ld>(D[0]);
    }
    if (pos < -1) pos = -1;
    return loop();
}

// The command loop. X, Y, SX, the operators, the depth and the position live
// in locals here, deliberately shadowing the members, so that they can stay
// in registers; they go back to the members before any helper that reads
// them and at every return.
int Engine::loop() {
    int err = 0;
    ld X = this->X, Y = this->Y, SX = this->SX;
    int64_t pos = this->pos;
    int32_t ops = this->ops;
    int depth = this->depth;
    // The stop word cannot change during a call (the program never touches
    // the blocks while a call runs), so it is read once.
    const bool stop = C[kro::kCtlStopWord] != 0;
    const int64_t budget = static_cast<int64_t>(L[8]);
    int64_t count = static_cast<int64_t>(L[9]);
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

    int32_t tags[kDecSlots];
    Dec dec[kDecSlots];
    std::memset(tags, kNoTagByte, sizeof tags);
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
    h.dec = dec;
    h.tags = tags;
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
#define push(v)                   \
    do {                          \
        ld v_ = (v);              \
        Y = X;                    \
        X = v_;                   \
    } while (0)
#define updateLX()                                                                     \
    do {                                                                               \
        if (X >= -2147483648.0L && X <= 2147483647.0L) L[0] = nearestInt32(X); \
    } while (0)
#define addSub() KROE_ADD_SUB(X, SX, ops)

#define RETURN(code)                                      \
    do {                                                  \
        sync();                                           \
        this->pos = pos;                                  \
        L[9] = static_cast<int32_t>(count);               \
        return handover(code);                            \
    } while (0)
// after a helper has called fail(), which placed the position itself
#define RETURN_FAILED(code)                               \
    do {                                                  \
        sync();                                           \
        L[9] = static_cast<int32_t>(count);               \
        return handover(code);                            \
    } while (0)
#define FAIL(num, at)                                     \
    do {                                                  \
        int r_ = fail((num), (at));                       \
        RETURN_FAILED(r_);                                \
    } while (0)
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
                dropLinks(dec);                           \
                linked = false;                           \
                if (++linkDrops >= 8) linkOn = false;     \
            }                                             \
            Dec& e_ = dec[slot_];                         \
            e_.base = (kind_);                            \
            e_.kind = (kind_);                            \
            e_.at = static_cast<int32_t>(key);            \
            e_.next = static_cast<int32_t>(next_);        \
            e_.a = static_cast<int32_t>(a_);              \
            e_.skip = static_cast<int32_t>(skip_);        \
            e_.k = (k_);                                  \
            e_.s = (s_);                                  \
            e_.f = (f_);                                  \
            e_.ln = nullptr;                              \
            e_.ls = nullptr;                              \
            storeSlot(e_.v, 0, (v_));                     \
            tags[slot_] = static_cast<int32_t>(key);      \
        }                                                 \
    } while (0)
// arithmetic leaves no zero-exponent value but a signed or denormal zero
#define ZERO_TINY()                                                     \
    do {                                                                \
        if (__builtin_expect(belowNormal(X), 0)) X = 0.0L;             \
    } while (0)
#define CALL_OUT(expr)                                    \
    ({                                                    \
        sync();                                           \
        this->pos = pos;                                  \
        int r_ = (expr);                                  \
        pos = this->pos;                                  \
        r_;                                               \
    })

    // Zero or denormal X (biased exponent 0, pseudo-denormals too) becomes
    // +0 before every command. The check runs once here and then at the end
    // of each command that may have left such a value in X.
#define ZERO_EXP()                                                          \
    do {                                                                    \
        uint16_t ex_;                                                       \
        std::memcpy(&ex_, reinterpret_cast<const uint8_t*>(&X) + 8, 2);     \
        if (__builtin_expect((ex_ & 0x7FFF) == 0, 0)) X = 0.0L;             \
    } while (0)
    ZERO_EXP();
    for (;;) {
        if (__builtin_expect(count >= limit, 0)) {
            if (count >= budget) {
                D[kro::kRegEngineCount] += static_cast<double>(count);
                count = 0;
                RETURN(kro::kRetBudget);
            }
            RETURN(kro::kRetStopWord);
        }
        if (!bytePath && tags[pos & (kDecSlots - 1)] == pos) {
            h.X = X;
            h.Y = Y;
            h.SX = SX;
            h.pos = pos;
            h.count = count;
            h.cmdIdx = cmdIdx;
            h.ops = ops;
            h.linkOn = linkOn;
            h.linked = linked;
            bytePath = hotLoop(h) == HotStop::kBytePath;
            X = h.X;
            Y = h.Y;
            SX = h.SX;
            pos = h.pos;
            count = h.count;
            cmdIdx = h.cmdIdx;
            ops = h.ops;
            linked = h.linked;
            continue;
        }
        bytePath = false;
        const int64_t key = pos;
        uint8_t c;
        for (;;) {
            if (__builtin_expect(pos >= last, 0)) RETURN(kro::kRetTextEnd);
            c = b[pos + 1];
            if (!kBlank[c]) break;
            ++pos;
        }
        ++count;
        int64_t i = ++pos;
        cmdIdx = i;
        switch (c) {
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
        case '-': {
            bool neg = false;
            if (c == '-') {
                if (!isDigit(b[i + 1])) {  // subtraction operator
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
            L[6] = neg ? 1 : 0;
            const bool lxOk = X >= -2147483648.0L && X <= 2147483647.0L;
            const int32_t lx = lxOk ? nearestInt32(X) : 0;
            if (lxOk) L[0] = lx;
            pos = end;
            if (b[end + 1] == '.') {
                int64_t j = end + 1;
                if (isDigit(b[j + 1])) {
                    ld f = readDigits(j + 1, end, cnt);
                    if (cnt > 4932) FAIL(100, end);
                    ld p = pow10n(cnt);
                    X = neg ? X - f / p : X + f / p;
                } else {
                    end = j;
                }
                pos = end;
            }
            if (b[pos + 1] == 'E') {
                int64_t j = pos + 1;
                uint8_t s = b[j + 1];
                bool eneg = false;
                int64_t k = j + 1;
                if (s == '+' || s == '-') {
                    eneg = s == '-';
                    ++k;
                    if (!isDigit(b[k])) FAIL(1, k);
                }
                if (isDigit(b[k])) {
                    int64_t e2;
                    int64_t n = readInt(k, e2);
                    pos = e2;
                    if (eneg) n = -n;
                    if (!p10ok(n)) FAIL(100, e2);
                    X = X * pow10n(static_cast<int>(n));
                    updateLX();
                }
                break;
            }
            FILL(kDLit, pos, lx, 0, 0, 0, (neg ? 1 : 0) | (lxOk ? 2 : 0), biasedExp(X) == 0 ? 0.0L : X);
            break;
        }
        case '.': {
            if (isDigit(b[i + 1])) {
                int64_t end;
                int cnt;
                ld f = readDigits(i + 1, end, cnt);
                if (cnt > 4932) FAIL(100, end);
                ld p = pow10n(cnt);
                X = L[6] ? X - f / p : X + f / p;
                pos = end;
            }
            break;
        }
        case 'E': {
            uint8_t s = b[i + 1];
            if (s == '+' || s == '-' || isDigit(s)) {
                int64_t k = i + 1;
                bool eneg = false;
                if (s == '+' || s == '-') {
                    eneg = s == '-';
                    ++k;
                    if (!isDigit(b[k])) FAIL(1, k);
                }
                int64_t e2;
                int64_t n = readInt(k, e2);
                pos = e2;
                if (eneg) n = -n;
                if (!p10ok(n)) FAIL(100, e2);
                X = X * pow10n(static_cast<int>(n));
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
            if (const int64_t via = cachedVia(sub ? i + 2 : i + 1, direct); via >= 0) {
                const uint8_t kd = c == 'M' ? 0 : c == 'N' ? 1 : 2;
                const uint8_t ind = direct ? 0 : 1;
                if (!sub) FILL(static_cast<DecKind>(kDRclM + kd), end, direct ? a : via, 0, ind, 0, 0, 0.0L);
                else FILL(static_cast<DecKind>(kDIncM + kd), end, direct ? a : via, s == 'D' ? -1 : 1, ind, 0, 0, 0.0L);
            }
            if (!sub) {
                if (c == 'M') { L[0] = M[a]; push(static_cast<ld>(M[a])); }
                else if (c == 'N') push(static_cast<ld>(N[a]));
                else push(loadSlot(XM, a));
            } else {
                int delta = s == 'D' ? -1 : 1;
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
                if (s == 'i') M[a] = static_cast<int32_t>(static_cast<uint32_t>(M[a]) + static_cast<uint32_t>(L[0]));
                else if (s == 'd') M[a] = static_cast<int32_t>(static_cast<uint32_t>(M[a]) - static_cast<uint32_t>(L[0]));
                else if (s == 'C') {
                    int32_t old = M[a];
                    M[a] = L[0];
                    L[0] = old;
                    push(static_cast<ld>(old));
                } else M[a] = L[0];
            } else if (c == 'n') {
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
            MULDIV();
            addSub();
            ops = (ops & 0xFF) | ('+' << 8);
            SX = X;
            FILL(kDAdd, i, 0, 0, 0, 0, 0, 0.0L);
            break;
        case '*': case '/':
            MULDIV();
            ops = (ops & ~0xFF) | c;
            FILL(c == '*' ? kDMul : kDDiv, i, 0, 0, 0, 0, 0, 0.0L);
            break;
        case '=':
            MULDIV();
            addSub();
            ops = 0;
            updateLX();
            FILL(kDEq, i, 0, 0, 0, 0, 0, 0.0L);
            break;
        case '(': case '[': {
            if (depth >= kro::kMaxBracketDepth) FAIL(21, i);
            L[51 + depth] = ops;
            storeSlot(DR, kBracketSlot0 + 2 * depth, X);
            storeSlot(DR, kBracketSlot0 + 2 * depth + 1, SX);
            ++depth;
            ops = 0;
            break;
        }
        case ')': case ']': {
            if (depth <= 0) FAIL(22, i);
            MULDIV();
            addSub();
            --depth;
            ops = L[51 + depth];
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
                    ld f = readDigits(end + 2, end, cnt);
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
            X = r;
            if (e) FAIL(e, pos);
            break;
        }
        case 'I':
            if (fabsl(X) < 1e18L) X = truncX(X);
            updateLX();
            break;
        case 'F': {
            if (fabsl(X) < 1e18L) X = X - truncX(X);
            else X = 0.0L;
            uint8_t s = b[i + 1];
            if (s == 'f') { pos = i + 1; X = rintX(X * 1e15L) / 1e15L; }
            else if (s == 'q') { pos = i + 1; X = rintX(X * 1e9L) / 1e9L; }
            break;
        }
        case 'Q': case 'q': {
            uint8_t s = b[i + 1];
            pos = i + 1;
            if (s < '1') break;
            int digits = s <= '9' ? s - '0' : s - 55;
            if (digits > 18) digits = 18;
            ld r;
            int e10;
            const int e = significant(c == 'Q', digits, X, r, e10);
            L[4] = e10;
            if (e) FAIL(e, pos);
            X = r;
            break;
        }
        case '>': {
            uint8_t s = b[i + 1];
            if (s == 'A' || s == 'B' || s == 'C' || s == 'X') {
                pos = i + 1;
                int32_t v = s == 'A' ? L[2] : s == 'B' ? L[3] : s == 'C' ? L[4] : L[0];
                L[0] = v;
                push(static_cast<ld>(v));
                break;
            }
            bool dbl = s == '>';
            if (dbl) pos = i + 1;
            ld a = fabsl(X);
            int e = (X == 0.0L || !(a < __builtin_infl())) ? 0 : floorLog10(a);
            if (!dbl && X >= -2147483648.0L && X <= 2147483647.0L) {
                int32_t v = static_cast<int32_t>(rintX(X));
                L[0] = v;
                L[2] = v;
                L[3] = 0;
                L[4] = e > 0 ? e : 0;
            } else {
                int64_t n = 17 - static_cast<int64_t>(e);
                if (!p10ok(n)) FAIL(100, pos);
                ld mv = rintX(X * pow10n(static_cast<int>(n)));
                int64_t m = (mv == mv && fabsl(mv) < 9e18L) ? static_cast<int64_t>(mv) : 0;
                int64_t hi = m / 1000000000LL, lo = m % 1000000000LL;
                if (hi >= 1000000000LL || hi <= -1000000000LL) {
                    hi = hi > 0 ? 100000000 : -100000000;
                    lo = 0;
                    ++e;
                }
                L[2] = static_cast<int32_t>(hi);
                L[3] = static_cast<int32_t>(lo);
                L[4] = e;
                L[0] = L[2];
            }
            push(static_cast<ld>(L[4]));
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
            int64_t n = direct ? readInt(i + 1, end) : address(i + 1, end, false, err);
            if (n == -2) RETURN_FAILED(err);
            pos = end;
            if (n < 0 || n > kro::kMaxLabel) FAIL(c == 'G' ? 74 : 75, end);
            int32_t rd = RS[0];
            if (c == 'C' && rd >= 4 * kro::kMaxCallDepth) FAIL(9, end);
            int64_t target = LT[n];
            if (target <= 0 || target > last) {
                int r = fail(7, end);
                ER[2] = static_cast<int32_t>(i + 1);
                RETURN_FAILED(r);
            }
            if (c == 'C') {
                if (rd < 0) rd = 0;
                rd += 4;
                RS[0] = rd;
                RS[rd / 4] = static_cast<int32_t>(end);
            } else if (direct) {
                FILL(kDGoto, end, target, 0, 0, 0, 0, 0.0L);
            }
            pos = target;
            break;
        }
        case 'R': {
            int32_t rd = RS[0];
            if (rd < 4 || rd > 4 * kro::kMaxCallDepth) {
                int r = fail(8, i);
                ER[2] = static_cast<int32_t>(i + 1);
                RETURN_FAILED(r);
            }
            int64_t back = RS[rd / 4];
            RS[0] = rd - 4;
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
            bool eq;
            if (K == 'M') eq = zeroAsDouble(X - static_cast<ld>(M[a]));
            else if (K == 'N') eq = static_cast<double>(X) - N[a] == 0.0;
            else eq = zeroAsDouble(X - loadSlot(XM, a));
            if (eq) {
                SKIP(j, 3);
            } else {
                if (K == 'M') {
                    int32_t d = st == 'I' ? 1 : st == 'D' ? -1 : M[0];
                    M[a] = static_cast<int32_t>(static_cast<uint32_t>(M[a]) + static_cast<uint32_t>(d));
                } else if (K == 'N') {
                    N[a] = N[a] + (st == 'I' ? 1.0 : st == 'D' ? -1.0 : N[0]);
                } else {
                    ld d = st == 'I' ? 1.0L : st == 'D' ? -1.0L : loadSlot(XM, 0);
                    storeSlot(XM, a, loadSlot(XM, a) + d);
                }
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
                if (rel == '<') res = orEq ? v <= xv : v < xv;
                else res = orEq ? v >= xv : v > xv;
            }
            int64_t j = r + 1;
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
            if (res) pos = j;
            else SKIP(j, c == 'Z' ? 1 : 4);
            break;
        }
        case 'u': {
            cacheOn = false;
            std::memset(tags, kNoTagByte, sizeof tags);
            if (CALL_OUT(textWrite(err))) RETURN_FAILED(err);
            break;
        }
        case 'U': {
            if (CALL_OUT(dataRead(err))) RETURN_FAILED(err);
            break;
        }
        case 'V': {
            int r = CALL_OUT(vcommand(err));
            if (r == 9) RETURN(kro::kRetHostCommand);
            if (r) RETURN(r);
            break;
        }
        // ---- graph parameters ----
        case 'g': {
            uint8_t s = b[i + 1];
            pos = i + 1;
            switch (s) {
            case 'x': G[1] = static_cast<double>(X); break;
            case 'y': G[2] = static_cast<double>(X); break;
            case 'z': G[3] = static_cast<double>(X); break;
            case 'X': push(static_cast<ld>(G[1])); break;
            case 'Y': push(static_cast<ld>(G[2])); break;
            case 'Z': push(static_cast<ld>(G[3])); break;
            case 'c': G[0] = static_cast<double>(X); break;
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
                int base = s == 'L' ? 4 : 7;
                if (t == 'x' || t == 'y' || t == 'z') {
                    ld v = s == 'L' ? fabsl(X) : X;
                    G[base + (t - 'x')] = static_cast<double>(v);
                } else if (t == 'X' || t == 'Y' || t == 'Z') {
                    push(static_cast<ld>(G[base + (t - 'X')]));
                } else if (s == 'L' && (t == 'c' || t == 'C')) {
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
            C[kro::kCtlCommand] = c;
            RETURN(kro::kRetHostCommand);
        case 'P': case '@': {
            uint8_t s = b[i + 1];
            C[kro::kCtlCommand] = c;
            C[kro::kCtlCommandNext] = s;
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
        ZERO_EXP();
    }
#undef RETURN
#undef FAIL
#undef RETURN_FAILED
#undef MULDIV
#undef SKIP
#undef CALL_OUT
#undef FILL
#undef ZERO_TINY
#undef ZERO_EXP
#undef sync
#undef push
#undef updateLX
#undef addSub
}

}  // namespace

extern "C" KRO_EXPORT int32_t SbDl(int32_t, int32_t* LReg, int32_t* DllCtl, int32_t* DllRtnStk,
                                   int32_t* DllEr, int32_t* DllLblTbl, int32_t* MMem,
                                   int32_t* DllReg, int32_t* DllXMem, double* NMem,
                                   double* GrfPrm, double* DReg, uint8_t* bytes) {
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
    g.DR = reinterpret_cast<uint8_t*>(DllReg);
    g.XM = reinterpret_cast<uint8_t*>(DllXMem);
    g.N = NMem;
    g.G = GrfPrm;
    g.D = DReg;
    g.b = bytes;
    g.errSlot = nullptr;
    int64_t first = DllCtl[kro::kCtlFirstIndex];
    (void)first;  // the program always starts texts at index 0
    g.last = DllCtl[kro::kCtlLastIndex];
    g.X = loadSlot(g.DR, 0);
    g.Y = loadSlot(g.DR, 1);
    g.SX = loadSlot(g.DR, 2);
    g.ops = LReg[10];
    if ((g.ops & 0xFF) != '*' && (g.ops & 0xFF) != '/') g.ops &= ~0xFF;
    if (((g.ops >> 8) & 0xFF) != '+' && ((g.ops >> 8) & 0xFF) != '-') g.ops &= 0xFF;
    g.ops &= 0xFFFF;
    int32_t lb = LReg[50];
    g.depth = (lb >= 200 && lb <= 400 && (lb - 200) % 4 == 0) ? (lb - 200) / 4 : 0;
    int32_t rd = DllRtnStk[0];
    if (rd < 0 || rd > 400 || rd % 4) DllRtnStk[0] = 0;
    int64_t p152 = DllCtl[kro::kCtlLastConsumed];
    g.pos = p152;
    g.cmdIdx = 0;
    int entry = DllCtl[kro::kCtlEntryCode];
    DllCtl[kro::kCtlEntryCode] = 0;
    if (g.last < -1) g.last = -1;
    if (g.pos > g.last) g.pos = g.last;
    int32_t r = g.run(entry);
    setCw(savedCw);
    return r;
}
