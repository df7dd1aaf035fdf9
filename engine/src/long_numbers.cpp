/*
 * Runs arithmetic on long numbers held in the M memories, and clears or copies ranges of M or N. A
 * number is a block of limbs of eight decimal digits, addressed by its last cell, which holds the
 * least significant limb; higher limbs lie at lower indices. longNumber picks the operation from
 * its character, and each operation reads its limb count and addresses from fixed M cells.
 * Addresses are checked before anything is written, and an error number comes back if one is out
 * of range. Add, subtract, multiply and divide report the outgoing carry in M[kVCarry].
 */
#include "long_numbers.h"

#include <cmath>

#include "kro.h"
#include "x87.h"

namespace kroe {

namespace {

// The base of a limb: a reduced limb fits an int32_t, and a product of two reduced limbs stays
// below 10^16, well inside int64_t.
constexpr int64_t kLimb = 100000000;

// Floor division, the remainder in 0..d-1.
inline void floorDiv(__int128 v, int64_t d, __int128& q, int64_t& r) {
    // Values that fit 64 bits and are not negative need no correction and skip the 128-bit
    // division.
    if (v >= 0 && v <= static_cast<__int128>(INT64_MAX)) {
        int64_t w = static_cast<int64_t>(v);
        q = w / d;
        r = w % d;
        return;
    }
    q = v / d;
    __int128 rr = v % d;
    // C++ division truncates toward zero, so a negative remainder is moved up by one divisor: -1
    // by 10^8 gives q = -1, r = 99999999.
    if (rr < 0) { rr += d; q -= 1; }
    r = static_cast<int64_t>(rr);
}

// A block whose last limb is at lastIdx, n limbs long, must lie in the M
// memories above M100: 0 or the error number.
int blockError(int64_t lastIdx, int64_t n) {
    if (lastIdx < 0) return 79;
    if (lastIdx > kro::kMaxM) return 71;
    // The lowest cell is lastIdx - n + 1 and must be at least 101: with n = 3, lastIdx 103 passes
    // and 102 is error 81.
    if (lastIdx - n < 100) return 81;
    return 0;
}
// The cells a..z of a memory whose last index is `top`; an index beyond it
// is error `tooFar`.
int rangeError(int64_t a, int64_t z, int64_t top, int tooFar) {
    if (a < 0 || z < 0) return 79;
    if (a > top || z > top) return tooFar;
    return 0;
}
// VZ / Vz clear the cells whose first and last index stand in M[cell],
// M[cell + 1]; VC / Vc copy them to the cells from M[cell + 2] on.
template <typename T>
int clearCells(const int32_t* M, T* mem, int cell, int64_t top, int tooFar) {
    // Both bounds are read before the loop, since mem may be M itself and the range may cover the
    // cells holding them. A range with z < a passes the check and clears nothing.
    const int64_t a = M[cell], z = M[cell + 1];
    if (int e = rangeError(a, z, top, tooFar)) return e;
    for (int64_t i = a; i <= z; ++i) mem[i] = 0;
    return kLongDone;
}
// Copies upward one cell at a time, so a target inside the source range reads cells already
// overwritten: a = 5, z = 7, t = 6 spreads cell 5 over 6..8. With z < a the target is not even
// checked.
template <typename T>
int copyCells(const int32_t* M, T* mem, int cell, int64_t top, int tooFar) {
    const int64_t a = M[cell], z = M[cell + 1], t = M[cell + 2];
    if (int e = rangeError(a, z, top, tooFar)) return e;
    if (z >= a) {
        if (t < 0) return 79;
        if (t + (z - a) > top) return tooFar;
        for (int64_t i = 0; i <= z - a; ++i) mem[t + i] = mem[a + i];
    }
    return kLongDone;
}

int addSub(bool add, int32_t* M) {
    const int64_t n = M[kro::kVLimbs];
    if (n < 1 || n > 1500) return 80;
    const int base = add ? kro::kVAdd : kro::kVSub;
    const int64_t a = M[base], bb = M[base + 1], r = M[base + 2];
    if (int e = blockError(a, n)) return e;
    if (int e = blockError(bb, n)) return e;
    if (int e = blockError(r, n)) return e;
    int64_t carry = 0;
    for (int64_t k = 0; k < n; ++k) {
        // The carry is -1 for a borrow: 0 - 1 stores 99999999 and takes 1 from the next limb. Each
        // limb is read before its result is stored, so r may equal a or bb.
        int64_t v = add ? static_cast<int64_t>(M[a - k]) + M[bb - k] + carry
                        : static_cast<int64_t>(M[a - k]) - M[bb - k] + carry;
        __int128 q;
        int64_t rem;
        floorDiv(v, kLimb, q, rem);
        carry = static_cast<int64_t>(q);
        M[r - k] = static_cast<int32_t>(rem);
    }
    M[kro::kVCarry] = static_cast<int32_t>(carry);
    return kLongDone;
}

int multiply(int32_t* M, int32_t* L, int32_t* buf) {
    const int64_t n = M[kro::kVLimbs];
    if (n < 1 || n > 1500) return 80;
    const int64_t a = M[kro::kVMul], bl = M[kro::kVMul + 1], r = M[kro::kVMul + 2], bf = M[kro::kVMul + 3];
    if (int e = blockError(a, n)) return e;
    if (bl < 0) return 79;
    if (bl > kro::kMaxM) return 71;
    // The second factor is given by its last and first cell, so its length k may differ from n,
    // from 1 up to n + 1 limbs.
    if (bf < bl - n || bf > bl) return 82;
    if (bf <= 100) return 81;
    const int64_t k = bl - bf + 1;
    const int64_t plen = n + k;
    if (r < 0) return 79;
    if (r > kro::kMaxM) return 71;
    if (r - plen < 100) return 81;
    __int128 acc = 0;
    for (int64_t c = 0; c < plen; ++c) {
        // Column c takes the pairs with i in 0..n-1 and c - i in 0..k-1; these bounds keep both
        // indices inside their blocks.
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
    // The product is stored only when complete, so its block may overlap either factor.
    for (int64_t c = 0; c < plen; ++c) M[r - c] = buf[c];
    M[kro::kVCarry] = static_cast<int32_t>(static_cast<int64_t>(acc));
    L[kro::kLX] = 0;
    return kLongDone;
}

int divide(int32_t* M, int32_t* L, int32_t* rr) {
    const int64_t n = M[kro::kVLimbs];
    if (n < 1 || n > 1500) return 80;
    const int64_t a = M[kro::kVDiv], dv = M[kro::kVDiv + 1], qb = M[kro::kVDiv + 2];
    if (int e = blockError(a, n)) return e;
    if (int e = blockError(dv, n)) return e;
    if (int e = blockError(qb, n)) return e;
    // The working copies occupy M cells ending at 22000 and 24000, whose old contents are lost;
    // with n at most 1500 the two do not overlap.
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
    if (lead == n) return 0;  // division by zero
    const int64_t m = n - lead;
    const int32_t* d = W2 + lead;
    // rr: the running remainder, m+1 limbs, most significant first
    for (int64_t j = 0; j <= m; ++j) rr[j] = 0;
    // Leading zeros are stripped, so d[0] is nonzero and the top two limbs give a close estimate
    // of each quotient limb.
    const ld den = m >= 2 ? static_cast<ld>(d[0]) * 1e8L + d[1] : static_cast<ld>(d[0]);
    // rr -= qq * d; returns the final borrow (<= 0)
    auto subMul = [&](int64_t qq) -> int64_t {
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
    // Adds the divisor back once; its carry out of the top limb cancels a borrow left by subMul.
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
    // The divisor has m limbs, so a nonzero rr[0] already makes the remainder larger; equality
    // counts as true.
    auto geD = [&]() -> bool {
        if (rr[0] != 0) return true;
        for (int64_t j = 1; j <= m; ++j) {
            if (rr[j] != d[j - 1]) return rr[j] > d[j - 1];
        }
        return true;
    };
    // Schoolbook division, one quotient limb per dividend limb. For the limbs 1, 0 divided by 3,
    // the first step gives 0 and leaves 1; the second divides 10^8, giving 33333333 and leaving 1.
    for (int64_t i = 0; i < n; ++i) {
        // The remainder is below the divisor here, so rr[0] is 0 and the shift loses nothing.
        for (int64_t j = 0; j < m; ++j) rr[j] = rr[j + 1];
        rr[m] = W1[i];
        ld num = m >= 2 ? (static_cast<ld>(rr[0]) * 1e16L + static_cast<ld>(rr[1]) * 1e8L + rr[2])
                        : static_cast<ld>(rr[0]) * 1e8L + rr[1];
        ld qe = floorl(num / den);
        int64_t q = qe < 0 ? 0 : qe > 99999999.0L ? 99999999 : static_cast<int64_t>(qe);
        int64_t borrow = subMul(q);
        // The estimate can miss in either direction: this loop lowers q until the borrow is gone,
        // the next raises it until the remainder is below the divisor.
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
    M[kro::kVCarry] = 0;
    L[kro::kLX] = 0;
    return kLongDone;
}

}  // namespace

// Scratch must hold 3001 limbs for the largest product (n = 1500, k = 1501); division uses up to
// 1501.
int longNumber(uint8_t sub, int32_t* M, double* N, int32_t* L, int32_t* scratch) {
    switch (sub) {
    case '+': return addSub(true, M);
    case '-': return addSub(false, M);
    case '*': return multiply(M, L, scratch);
    case '/': return divide(M, L, scratch);
    case 'Z': return clearCells(M, M, kro::kVClearM, kro::kMaxM, 71);
    case 'C': return copyCells(M, M, kro::kVCopyM, kro::kMaxM, 71);
    case 'z': return clearCells(M, N, kro::kVClearN, kro::kMaxN, 72);
    case 'c': return copyCells(M, N, kro::kVCopyN, kro::kMaxN, 72);
    default: return kLongNotMine;
    }
}

}  // namespace kroe
