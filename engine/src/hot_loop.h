// The decode cache of one SbDl call and the loop that replays it.
//
// A command decoded on its first execution within a call is replayed on the
// repeats of a loop without reading the text again. Entries are keyed by the
// position in front of the command (blanks included) and live for one call
// only; every observable result is the byte interpreter's.
#pragma once

#include <cstdint>
#include <cstring>

#include "x87.h"

namespace kroe {

// Every decoded kind, in the order of DecKind (the second list takes an
// extra leading argument, for the pairs below).
#define KROE_KINDS(K)                                                                                    \
    K(Lit) K(RclM) K(RclN) K(RclX) K(IncM) K(IncN) K(IncX) K(StoM) K(StoMi) K(StoMd) K(StoMC) K(StoN)    \
    K(StoNi) K(StoNd) K(StoNC) K(StoX) K(StoXi) K(StoXd) K(StoXC) K(Add) K(Sub) K(Mul) K(Div) K(Eq)      \
    K(Sqr) K(Inv) K(Goto) K(LoopM) K(LoopN) K(LoopX) K(CmpZ) K(CmpM) K(CmpN) K(CmpX) K(Nop)
#define KROE_KINDS_AFTER(K, A)                                                                           \
    K(A, Lit) K(A, RclM) K(A, RclN) K(A, RclX) K(A, IncM) K(A, IncN) K(A, IncX) K(A, StoM) K(A, StoMi)   \
    K(A, StoMd) K(A, StoMC) K(A, StoN) K(A, StoNi) K(A, StoNd) K(A, StoNC) K(A, StoX) K(A, StoXi)        \
    K(A, StoXd) K(A, StoXC) K(A, Add) K(A, Sub) K(A, Mul) K(A, Div) K(A, Eq) K(A, Sqr) K(A, Inv)         \
    K(A, Goto) K(A, LoopM) K(A, LoopN) K(A, LoopX) K(A, CmpZ) K(A, CmpM) K(A, CmpN) K(A, CmpX) K(A, Nop)
// Straight-line kinds that, once linked to the command after them, run it
// in the same dispatch: a pair kind for each of them and each kind after.
#define KROE_FIRSTS(F)                                                                        \
    F(Lit) F(RclM) F(RclN) F(RclX) F(IncM) F(IncX) F(StoM) F(StoMi) F(StoX) F(StoXi) F(Eq) F(Sqr) F(Inv) \
    F(Add) F(Sub) F(Mul) F(Div) F(StoNi) F(LoopM) F(LoopN) F(LoopX)

//   Lit            v, a = LX when f & 2, f & 1 = sign
//   Rcl Inc Sto    a = address, or with k set the M memory holding it;
//                  Inc: skip = +1 / -1
//   Goto           a = target
//   Loop           a = address, s = step letter, skip
//   Cmp            a, s = relation, f & 1 = or-equal, skip
//   Nop            label, `_`, comment
//   every kind     f & kSeq: the entry after it is its link to the next command
enum DecKind : uint16_t {
#define KROE_ENUM(n) kD##n,
    KROE_KINDS(KROE_ENUM)
#undef KROE_ENUM
    kDKinds
};
struct FirstTable {
    int8_t index[kDKinds];
    constexpr FirstTable() : index() {
        for (int8_t& i : index) i = -1;
        int8_t n = 0;
#define KROE_FIRST(k) index[kD##k] = n++;
        KROE_FIRSTS(KROE_FIRST)
#undef KROE_FIRST
    }
};
constexpr FirstTable kFirsts;
// The pair kind of `first` followed by `then` (first one of KROE_FIRSTS).
constexpr uint16_t pairKind(int first, int then) {
    return static_cast<uint16_t>(kDKinds + kFirsts.index[first] * kDKinds + then);
}

// Kinds after the pairs: a run of four commands `RclM a`, `+` or `-`,
// `RclM b` or an integer literal, `=` (both addresses direct), set on the
// first entry once all three links are known. The sum is formed in integer
// registers for LX, so that a store of LX does not wait on the x87 result.
#define KROE_COUNT(k) +1
constexpr int kFirstCount = 0 KROE_FIRSTS(KROE_COUNT);
#undef KROE_COUNT
constexpr uint16_t kFuseM = static_cast<uint16_t>(kDKinds + kDKinds * kFirstCount);
constexpr uint16_t kFuseLit = static_cast<uint16_t>(kFuseM + 1);
static_assert(pairKind(kDLoopX, kDNop) + 1 == kFuseM, "the fused kinds follow the pairs");

struct alignas(16) Dec {
    uint8_t v[10];   // 80-bit literal value
    uint8_t k, s, f;
    uint8_t base;    // the kind as decoded
    uint16_t kind;   // the kind run: base, or a pair kind once linked
    int32_t at;      // the position it is keyed by
    int32_t next;    // position after the command (or its own index)
    int32_t a;
    int32_t skip;
    Dec* ln;         // entry at `next`, null while unknown
    Dec* ls;         // entry at `skip` (or at `a` for a jump), null while unknown
};
constexpr int kDecSlots = 256;
// Entries are handed out in order from a pool, so that a straight run
// decoded in one go lies in consecutive entries: the hot loop steps to the
// next one by address, without waiting for a link to be loaded.
constexpr int kDecPool = 512;
// In f: the entry after this one is its link to the next command.
constexpr uint8_t kSeq = 0x80;
// The tag of an empty slot: a byte pattern (the tags are cleared with
// memset) that no position can be.
constexpr int kNoTagByte = 0x80;
constexpr int32_t kNoTag = static_cast<int32_t>(0x80808080u);

// The entries of one call: a slot per position (modulo kDecSlots), its
// tag the position it holds, and the pool the entries come from.
struct DecTable {
    int32_t tags[kDecSlots];
    Dec* ent[kDecSlots];
    int32_t used;
    Dec pool[kDecPool];
    void clear() {
        std::memset(tags, kNoTagByte, sizeof tags);
        used = 0;
    }
};

// Forgets every link (and with them the pairs), when an entry is replaced.
inline void dropLinks(DecTable& t) {
    for (int q = 0; q < t.used; ++q) {
        Dec& e = t.pool[q];
        e.ln = e.ls = nullptr;
        e.kind = e.base;
        e.f &= static_cast<uint8_t>(~kSeq);
    }
}

// State the hot loop takes over from the command loop and hands back. The
// index of the command being run is not among it: only errors read it, and
// every error is reported by the byte interpreter, which sets it first.
struct Hot {
    ld X, Y, SX;
    int64_t pos, count;
    int64_t limit;
    int32_t ops;
    bool linkOn;   // links may be recorded
    bool linked;   // some link was recorded (set, never cleared, here)
    const DecTable* tab;
    int32_t* L;
    int32_t* M;
    double* N;
    uint8_t* XM;
};
// How the hot loop stopped: before a command that is not decoded or at the
// limit (the caller goes on as usual), or before a decoded command that is
// about to fail (the caller runs that one through the byte interpreter,
// which reports the error); nothing of that command has run.
enum class HotStop { kAsUsual, kBytePath };

// Runs decoded commands back to back while the next one is decoded too and
// the step limit allows. Entered with the entry of h.pos decoded and at
// least one command left before the limit.
HotStop hotLoop(Hot& h);

}  // namespace kroe
