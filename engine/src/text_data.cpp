/*
 * Finds the numbered labels in a program text, reads integers from the text behind a label into
 * the M, N or X store, and copies the rest of a command's line to the place behind a label.
 * labelScan fills the table LT that dataRead and textWrite look labels up in, so it has to run
 * before them. All three work on the same text bytes and report through a TextFailure, which is
 * default-built on success.
 */
#include "text_data.h"

#include <cstring>

#include "kro.h"
#include "scan.h"

namespace kroe {

namespace {
TextFailure failure(int error, int64_t at, int64_t cmd) {
    TextFailure f;
    f.error = error;
    f.at = at;
    f.cmd = cmd;
    return f;
}
// Expects an upper-case kind; anything but M or N gets the X limit.
int boundOf(uint8_t k) { return k == 'M' ? kro::kMaxM : k == 'N' ? kro::kMaxN : kro::kMaxX; }
int errOf(uint8_t k) { return k == 'M' ? 71 : k == 'N' ? 72 : 73; }
// A memory value rounded to an index (negative or huge: -1).
int64_t roundIndex(ld v) {
    // The self-comparison catches NaN, and the upper limit keeps the cast in range.
    if (!(v == v) || v < -0.5L || v > 1e12L) return -1;
    return static_cast<int64_t>(rintX(v));
}
}  // namespace

// LT[v] gets the index of the label number's last digit, so ":L12" at index 0 stores 3. Zero can
// mean "not defined" because no label ends there. When a number occurs twice, the later place
// wins.
TextFailure labelScan(const ProgramText& t) {
    const uint8_t* b = t.b;
    const int64_t last = t.last;
    for (int i = 0; i <= kro::kMaxLabel; ++i) t.LT[i] = 0;
    for (int64_t i = 0; i <= last; ++i) {
        uint8_t c = b[i];
        if (c == ';') {
            if (i + 1 > last) break;
            const void* p = std::memchr(b + i + 1, 13, static_cast<size_t>(last - i));
            if (!p) break;
            // Lands on the CR, so a ":L" inside a comment is not taken as a label.
            i = static_cast<const uint8_t*>(p) - b;
        } else if (c == ':') {
            uint8_t n = b[i + 1];
            // A double colon ends the scan; labels behind it stay undefined.
            if (n == ':') break;
            if (n == 'L') {
                if (!isDigit(b[i + 2])) return failure(70, i + 2, i);
                int64_t end;
                int64_t v = readInt(b, i + 2, end);
                if (v > kro::kMaxLabel) return failure(70, end, i);
                t.LT[v] = static_cast<int32_t>(end);
                i = end;
            }
        }
    }
    return {};
}

TextFailure dataRead(const ProgramText& t, int64_t cmdIdx, ld X, int32_t* M, double* N, uint8_t* XM,
                     int64_t& pos) {
    const uint8_t* b = t.b;
    const int64_t last = t.last;
    int64_t i = cmdIdx + 1;
    if (!isDigit(b[i])) return failure(2, i, cmdIdx);
    int64_t e1;
    int64_t s = readInt(b, i, e1);
    uint8_t kind = b[e1 + 1];
    if (!(kind == 'M' || kind == 'N' || kind == 'X' || kind == 'm' || kind == 'n' || kind == 'x'))
        return failure(17, e1 + 1, cmdIdx);
    if (!isDigit(b[e1 + 2])) return failure(2, e1 + 2, cmdIdx);
    int64_t e2;
    int64_t u = readInt(b, e1 + 2, e2);
    pos = e2;
    // Written as a negated range so that NaN fails too.
    if (!(X >= 0.0L && X <= 10000.0L)) return failure(70, cmdIdx, cmdIdx);
    int64_t lbl = static_cast<int64_t>(rintX(X));
    uint8_t K = kind;
    if (kind >= 'a') {
        // For lower-case kinds s and u are indices into N that hold the real bounds, so they are
        // checked before N is read.
        if (s > kro::kMaxN || u > kro::kMaxN) return failure(72, e2, cmdIdx);
        K = static_cast<uint8_t>(kind - 32);
        s = roundIndex(static_cast<ld>(N[s]));
        u = roundIndex(static_cast<ld>(N[u]));
    }
    if (s < 0 || s > boundOf(K)) return failure(errOf(K), e2, cmdIdx);
    if (u < 0 || u > boundOf(K)) return failure(errOf(K), e2, cmdIdx);
    if (s > u) return failure(errOf(K), e2, cmdIdx);
    int64_t p = t.LT[lbl];
    if (p <= 0 || p > last) return failure(16, cmdIdx, cmdIdx);
    int64_t q = p + 1;
    // q carries over between rounds, so successive cells take successive numbers. If the text runs
    // out, the cells already filled keep their new values.
    for (int64_t idx = s; idx <= u; ++idx) {
        // find the next number
        bool neg = false;
        for (;;) {
            if (q > last) return failure(18, e2, cmdIdx);
            uint8_t c = b[q];
            if (isDigit(c)) break;
            if (c == ';') {
                while (q <= last && b[q] != 13) ++q;
                continue;
            }
            // A minus counts only directly before a digit; otherwise it is skipped like other
            // separators.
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
            // Clamps first, since casting an out-of-range value to int32_t is undefined.
            ld w = v > 2147483647.0L ? 2147483647.0L : v < -2147483648.0L ? -2147483648.0L : v;
            M[idx] = static_cast<int32_t>(w);
        } else if (K == 'N') {
            N[idx] = static_cast<double>(v);
        } else {
            storeSlot(XM, idx, v);
        }
    }
    return {};
}

TextFailure textWrite(const ProgramText& t, int64_t cmdIdx, ld X, int64_t& pos) {
    uint8_t* b = t.b;
    const int64_t last = t.last;
    int64_t i = cmdIdx + 1;
    if (b[i] != ';') return failure(1, i, cmdIdx);
    pos = i;
    if (!(X >= 0.0L && X <= 10000.0L)) return failure(70, i, cmdIdx);
    int64_t lbl = static_cast<int64_t>(rintX(X));
    int64_t p = t.LT[lbl];
    if (p <= 0 || p > last) return failure(13, i, cmdIdx);
    int64_t s = i + 1;
    int64_t e = s;
    while (e <= last && b[e] != 13) ++e;
    int64_t len = e - s;  // characters s..e-1
    // Leaves the one character after the label number in place: with p = 3, writing starts at 5.
    int64_t dst = p + 2;
    if (len > 0 && dst + len - 1 >= last) return failure(14, i, cmdIdx);
    // Source and target may overlap, which memcpy does not allow.
    if (len > 0) std::memmove(b + dst, b + s, static_cast<size_t>(len));
    pos = e > last ? last : e;  // continue on the next line (the CR is skipped as a blank)
    return {};
}

}  // namespace kroe
