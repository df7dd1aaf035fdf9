// The x87 operations the engine needs beyond what C++ says: 80-bit slots
// moved straight to and from the blocks, the control word, the transcendental
// primitives and the conversions that must not change the rounding mode.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kroe {

using ld = long double;

// 80-bit slots are moved with fldt/fstpt straight from and to the block: a
// memcpy through a stack temporary makes the load wait for two narrower
// stores it cannot forward from.
using Slot = uint8_t[10];
inline ld loadSlot(const uint8_t* base, int64_t k) {
    ld v;
    asm("fldt %1" : "=t"(v) : "m"(*reinterpret_cast<const Slot*>(base + 10 * k)));
    return v;
}
inline void storeSlot(uint8_t* base, int64_t k, ld v) {
    asm("fstpt %0" : "=m"(*reinterpret_cast<Slot*>(base + 10 * k)) : "t"(v) : "st");
}
inline int biasedExp(ld v) {
    uint8_t raw[16] = {};
    std::memcpy(raw, &v, 10);
    return (raw[8] | (raw[9] << 8)) & 0x7FFF;
}
// Zero, denormal or pseudo-denormal in an 80-bit slot.
inline bool slotExpZero(const uint8_t* base, int64_t k) {
    return (base[10 * k + 8] | (base[10 * k + 9] & 0x7F)) == 0;
}

inline uint16_t getCw() {
    uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}
inline void setCw(uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

inline ld x87_f2xm1(ld f) {
    ld r;
    asm("f2xm1" : "=t"(r) : "0"(f));
    return r;
}
inline ld x87_fscale(ld x, ld i) {
    ld r;
    asm("fscale" : "=t"(r) : "0"(x), "u"(i));
    return r;
}
// y * log2(x)
inline ld x87_fyl2x(ld x, ld y) {
    ld r;
    asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}
inline ld x87_l2e() {
    ld r;
    asm("fldl2e" : "=t"(r));
    return r;
}

// Truncation toward zero through the control word, for that one conversion only.
inline ld truncX(ld v) {
    uint16_t old = getCw();
    setCw(static_cast<uint16_t>(old | 0x0C00));
    ld r;
    asm("frndint" : "=t"(r) : "0"(v));
    setCw(old);
    return r;
}
// Nearest integer, ties to even, for values known to fit: one fistp instead of
// the control-word round trip a C++ conversion costs.
inline int32_t nearestInt32(ld v) {
    int32_t r;
    asm("fistpl %0" : "=m"(r) : "t"(v) : "st");
    return r;
}
// Zero, denormal (or below the smallest normal in magnitude). The first
// compare takes a double constant, a fast load where an 80-bit one is slow,
// and is false for all but the smallest values.
inline bool belowNormal(ld v) { return fabsl(v) < static_cast<ld>(0x1p-1022) && fabsl(v) < 0x1p-16382L; }
// A 32-bit integer in memory loaded straight into the register stack, and
// X rounded (nearest, ties to even) straight into memory: one memory hop
// each where a C++ conversion goes through a stack temporary.
inline ld loadInt32(const int32_t* p) {
    ld v;
    asm("fildl %1" : "=t"(v) : "m"(*p));
    return v;
}
inline void storeNearestInt32(int32_t* p, ld v) { asm("fistpl %0" : "=m"(*p) : "t"(v) : "st"); }
// Whether d converted to double is zero, without the store and reload the
// conversion costs unless d is tiny enough to underflow.
// Most differences are far from zero: one compare (a fast load, as in
// belowNormal) settles those.
inline bool zeroAsDouble(ld d) {
    if (__builtin_expect(!(fabsl(d) < static_cast<ld>(0x1p-1022)), 1)) return false;
    if (d == 0.0L) return true;
    if (!(fabsl(d) < 0x1p-1074L)) return false;
    return static_cast<double>(d) == 0.0;
}
inline ld rintX(ld v) {  // nearest, ties to even (the current mode is 0x037F)
    ld r;
    asm("frndint" : "=t"(r) : "0"(v));
    return r;
}

// The pending + or - of the operator word (bits 8..15) applied to X, and
// cleared; a macro so that X and SX stay on the register stack.
#define KROE_ADD_SUB(X, SX, ops)            \
    do {                                    \
        const int op_ = ((ops) >> 8) & 0xFF; \
        if (op_ == '+') (X) = (SX) + (X);   \
        else if (op_ == '-') (X) = (SX) - (X); \
        (ops) &= ~0xFF00;                   \
    } while (0)

}  // namespace kroe
