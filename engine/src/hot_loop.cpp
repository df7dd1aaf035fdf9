// The hot loop over the decode cache of one call. X, Y and SX are its only
// extended locals and nothing on its path calls out, so that they stay on
// the register stack; all commands meet at one dispatch, since GCC keeps
// them there only then.
#include "hot_loop.h"

#include "kro.h"

namespace kroe {

// Aligned so that its timing does not depend on the size of the code before it.
__attribute__((noinline, aligned(64))) HotStop hotLoop(Hot& h) {
    ld X = h.X, Y = h.Y, SX = h.SX;
    int64_t pos = h.pos;
    // commands left before the limit, taken before each command runs
    int64_t left = h.limit - h.count;
    int32_t ops = h.ops;
    const bool linkOn = h.linkOn;
    bool linked = false;
    HotStop stop = HotStop::kAsUsual;
    const int32_t* const tags = h.tab->tags;
    Dec* const* const ent = h.tab->ent;
    int32_t* const L = h.L;
    int32_t* const M = h.M;
    double* const N = h.N;
    uint8_t* const XM = h.XM;
    // LX stays in a register while the loop runs: a store of it would
    // make each memory command after it wait for the store to forward
    int32_t lx = L[kro::kLX];
    Dec* d = ent[pos & (kDecSlots - 1)];

#define HOT_DISPATCH()                                                    \
    do {                                                                  \
        if (__builtin_expect(--left < 0, 0)) goto atLimit;                \
        goto top;                                                         \
    } while (0)
    // Makes the entry at position p the current one, through the link field
    // lk of the current entry; a first link to the next command makes a
    // pair of a kind of KROE_FIRSTS and the command after it.
#define HOT_MOVE(p_, lk_)                                                 \
    do {                                                                  \
        Dec* n_ = d->lk_;                                                 \
        if (__builtin_expect(n_ == nullptr, 0)) {                         \
            const int64_t t_ = (p_);                                      \
            const int s_ = static_cast<int>(t_ & (kDecSlots - 1));        \
            if (tags[s_] != t_) {                                         \
                pos = t_;                                                 \
                goto out;                                                 \
            }                                                             \
            n_ = ent[s_];                                                 \
            if (linkOn) {                                                 \
                d->lk_ = n_;                                              \
                linked = true;                                            \
                if (&d->lk_ == &d->ln) {                                  \
                    if (n_ == d + 1) d->f |= kSeq;                        \
                    if (kFirsts.index[d->base] >= 0) d->kind = pairKind(d->base, n_->base); \
                }                                                         \
            }                                                             \
        }                                                                 \
        d = n_;                                                           \
    } while (0)
#define HOT_GO(p_, lk_)                                                   \
    do {                                                                  \
        HOT_MOVE(p_, lk_);                                                \
        HOT_DISPATCH();                                                   \
    } while (0)
    // to the next command: the entry after d when that is its link
#define HOT_MOVE_NEXT()                                                   \
    do {                                                                  \
        if (__builtin_expect(d->f & kSeq, 1)) ++d;                        \
        else HOT_MOVE(d->next, ln);                                       \
    } while (0)
#define HOT_NEXT()                                                        \
    do {                                                                  \
        HOT_MOVE_NEXT();                                                  \
        HOT_DISPATCH();                                                   \
    } while (0)
    // the second command of a pair: linked, and taken from the budget
#define HOT_STEP()                                                        \
    do {                                                                  \
        if (__builtin_expect(d->f & kSeq, 1)) ++d;                        \
        else d = d->ln;                                                   \
        if (__builtin_expect(--left < 0, 0)) goto atLimit;                \
    } while (0)
    // the command of d is left to the byte interpreter
#define HOT_DECLINE()                                                     \
    do {                                                                  \
        stop = HotStop::kBytePath;                                        \
        goto atLimit;                                                     \
    } while (0)
    // the address of a memory command, direct or through an M memory
#define HOT_ADDR(bound_)                                                  \
    int64_t a = d->a;                                                     \
    if (d->k) {                                                           \
        a = M[a];                                                         \
        if (__builtin_expect(static_cast<uint64_t>(a) > (bound_), 0)) HOT_DECLINE(); \
    }
#define HOT_TINY()                                                        \
    do {                                                                  \
        if (__builtin_expect(belowNormal(X), 0)) X = 0.0L;                \
    } while (0)
    // a pending division by zero: left to the byte interpreter, which reports it
#define HOT_MULDIV()                                                      \
    do {                                                                  \
        int op_ = ops & 0xFF;                                             \
        if (op_ == '*') X = Y * X;                                        \
        else if (op_ == '/') {                                            \
            if (__builtin_expect(X == 0.0L, 0)) HOT_DECLINE();            \
            X = Y / X;                                                    \
        }                                                                 \
        ops &= ~0xFF;                                                     \
    } while (0)
#define HOT_ADDSUB() KROE_ADD_SUB(X, SX, ops)
#define HOT_ADD_M(a_, delta_) M[a_] = static_cast<int32_t>(static_cast<uint32_t>(M[a_]) + static_cast<uint32_t>(delta_))

    // The commands that can open a pair, as bodies: what they do, up to
    // the move to the next command.
#define HOT_BODY_Lit                                                      \
    {                                                                     \
        Y = X;                                                            \
        X = loadSlot(d->v, 0);                                            \
        L[kro::kLiteralSign] = d->f & 1;                                  \
        if (d->f & 2) lx = d->a;                                          \
    }
#define HOT_BODY_RclM                                                     \
    {                                                                     \
        HOT_ADDR(kro::kMaxM);                                             \
        lx = M[a];                                                        \
        Y = X;                                                            \
        X = loadInt32(&M[a]);                                             \
    }
#define HOT_BODY_RclN                                                     \
    {                                                                     \
        HOT_ADDR(kro::kMaxN);                                             \
        Y = X;                                                            \
        X = static_cast<ld>(N[a]);                                        \
        if (X == 0.0L) X = 0.0L;                                          \
    }
#define HOT_BODY_RclX                                                     \
    {                                                                     \
        HOT_ADDR(kro::kMaxX);                                             \
        Y = X;                                                            \
        X = slotExpZero(XM, a) ? 0.0L : loadSlot(XM, a);                  \
    }
#define HOT_BODY_IncM                                                     \
    {                                                                     \
        HOT_ADDR(kro::kMaxM);                                             \
        HOT_ADD_M(a, d->skip);                                            \
    }
#define HOT_BODY_IncX                                                     \
    {                                                                     \
        HOT_ADDR(kro::kMaxX);                                             \
        storeSlot(XM, a, loadSlot(XM, a) + d->skip);                      \
    }
#define HOT_BODY_StoM                                                     \
    {                                                                     \
        HOT_ADDR(kro::kMaxM);                                             \
        M[a] = lx;                                                        \
    }
#define HOT_BODY_StoMi                                                    \
    {                                                                     \
        HOT_ADDR(kro::kMaxM);                                             \
        HOT_ADD_M(a, lx);                                                 \
    }
#define HOT_BODY_StoX                                                     \
    {                                                                     \
        HOT_ADDR(kro::kMaxX);                                             \
        storeSlot(XM, a, X);                                              \
    }
#define HOT_BODY_StoXi                                                    \
    {                                                                     \
        HOT_ADDR(kro::kMaxX);                                             \
        storeSlot(XM, a, loadSlot(XM, a) + X);                            \
    }
#define HOT_LX()                                                          \
    do {                                                                  \
        if (fabsl(X) <= 2147483647.0L || X == -2147483648.0L) { int32_t t_; storeNearestInt32(&t_, X); lx = t_; } \
    } while (0)
#define HOT_BODY_Eq                                                       \
    {                                                                     \
        if (__builtin_expect(ops != 0, 1)) {                              \
            HOT_MULDIV();                                                 \
            HOT_ADDSUB();                                                 \
            ops = 0;                                                      \
            HOT_LX();                                                     \
            HOT_TINY();                                                   \
        } else {                                                          \
            HOT_LX();                                                     \
        }                                                                 \
    }
    // a square is not negative: no absolute value for its check
#define HOT_BODY_Sqr                                                      \
    {                                                                     \
        X = X * X;                                                        \
        if (__builtin_expect(X < static_cast<ld>(0x1p-1022), 0) && X < 0x1p-16382L) X = 0.0L; \
    }
#define HOT_BODY_Inv                                                      \
    {                                                                     \
        if (__builtin_expect(X == 0.0L, 0)) HOT_DECLINE();                \
        X = 1.0L / X;                                                     \
        HOT_TINY();                                                       \
    }

#define HOT_BODY_IncN                                                     \
    {                                                                     \
        HOT_ADDR(kro::kMaxN);                                             \
        N[a] = N[a] + d->skip;                                            \
    }
#define HOT_BODY_StoNi                                                    \
    {                                                                     \
        HOT_ADDR(kro::kMaxN);                                             \
        N[a] = static_cast<double>(static_cast<ld>(N[a]) + X);            \
    }
    // With no operator pending these leave X as it came, and X never comes
    // with a zero exponent (every command that can leave one clears it), so
    // only the operator word changes.
#define HOT_BODY_ADDSUB(op_)                                              \
    {                                                                     \
        if (__builtin_expect(ops != 0, 0)) {                              \
            HOT_MULDIV();                                                 \
            HOT_ADDSUB();                                                 \
            SX = X;                                                       \
            HOT_TINY();                                                   \
        } else {                                                          \
            SX = X;                                                       \
        }                                                                 \
        ops = (op_) << 8;                                                 \
    }
#define HOT_BODY_Add HOT_BODY_ADDSUB('+')
#define HOT_BODY_Sub HOT_BODY_ADDSUB('-')
#define HOT_BODY_MULDIV(op_)                                              \
    {                                                                     \
        if (__builtin_expect(ops & 0xFF, 0)) {                            \
            HOT_MULDIV();                                                 \
            HOT_TINY();                                                   \
        }                                                                 \
        ops = (ops & ~0xFF) | (op_);                                      \
    }
#define HOT_BODY_Mul HOT_BODY_MULDIV('*')
#define HOT_BODY_Div HOT_BODY_MULDIV('/')
    // the loop commands: equal ends the loop (a jump past its end),
    // otherwise the step and on into the body
#define HOT_BODY_LoopM                                                    \
    {                                                                     \
        const int64_t a = d->a;                                           \
        if (zeroAsDouble(X - loadInt32(&M[a]))) HOT_GO(d->skip, ls);      \
        const uint8_t st = d->s;                                          \
        HOT_ADD_M(a, st == 'I' ? 1 : st == 'D' ? -1 : M[0]);              \
    }
#define HOT_BODY_LoopN                                                    \
    {                                                                     \
        const int64_t a = d->a;                                           \
        if (static_cast<double>(X) - N[a] == 0.0) HOT_GO(d->skip, ls);    \
        const uint8_t st = d->s;                                          \
        N[a] = N[a] + (st == 'I' ? 1.0 : st == 'D' ? -1.0 : N[0]);        \
    }
#define HOT_BODY_LoopX                                                    \
    {                                                                     \
        const int64_t a = d->a;                                           \
        if (zeroAsDouble(X - loadSlot(XM, a))) HOT_GO(d->skip, ls);       \
        const uint8_t st = d->s;                                          \
        ld dd = st == 'I' ? 1.0L : st == 'D' ? -1.0L : loadSlot(XM, 0);   \
        storeSlot(XM, a, loadSlot(XM, a) + dd);                           \
    }

    // Makes the pair `RclM`, `+`/`-` of d a fused run once the two
    // commands after it are linked and fit (see kFuseM).
#define HOT_TRY_FUSE()                                                    \
    do {                                                                  \
        const Dec* f2_ = d->ln->ln;                                       \
        if (f2_ != nullptr && f2_->ln != nullptr && f2_->ln->base == kDEq && d->k == 0) { \
            if (f2_->base == kDRclM && f2_->k == 0) d->kind = kFuseM;     \
            else if (f2_->base == kDLit && (f2_->f & 2) &&                \
                     loadSlot(f2_->v, 0) == static_cast<ld>(f2_->a))      \
                d->kind = kFuseLit;                                       \
        }                                                                 \
    } while (0)

    HOT_DISPATCH();
top:
    switch (d->kind) {
#define HOT_CASE(n) case kD##n: goto l##n;
        KROE_KINDS(HOT_CASE)
#undef HOT_CASE
#define HOT_PAIR_CASE(a_, b_) case pairKind(kD##a_, kD##b_): goto l##a_##_##b_;
#define HOT_PAIR_CASES(a_) KROE_KINDS_AFTER(HOT_PAIR_CASE, a_)
        KROE_FIRSTS(HOT_PAIR_CASES)
#undef HOT_PAIR_CASES
#undef HOT_PAIR_CASE
    case kFuseM: goto lFuseM;
    case kFuseLit: goto lFuseLit;
    default: __builtin_unreachable();  // only FILL and the links write the kind
    }

    // a pair: the first command's body, then straight into the second's handler
#define HOT_PAIR(a_, b_)                                                  \
    l##a_##_##b_:                                                         \
    if (kD##a_ == kDRclM && (kD##b_ == kDAdd || kD##b_ == kDSub)) HOT_TRY_FUSE(); \
    HOT_BODY_##a_;                                                        \
    HOT_STEP();                                                           \
    goto l##b_;
#define HOT_PAIRS(a_) KROE_KINDS_AFTER(HOT_PAIR, a_)
    KROE_FIRSTS(HOT_PAIRS)
#undef HOT_PAIRS
#undef HOT_PAIR

    // an `RclM` run as the second command of a pair may open a fused run:
    // its own kind says so, or whether to look for one
#define HOT_SINGLE(a_)                                                    \
    l##a_:                                                                \
    if (kD##a_ == kDRclM) {                                               \
        const uint16_t k_ = d->kind;                                      \
        if (k_ >= kFuseM) goto lFuseM;                                    \
        if (static_cast<uint16_t>(k_ - pairKind(kDRclM, kDAdd)) <= 1) {   \
            HOT_TRY_FUSE();                                               \
            if (d->kind >= kFuseM) goto lFuseM;                           \
        }                                                                 \
    }                                                                     \
    HOT_BODY_##a_;                                                        \
    HOT_NEXT();
    KROE_FIRSTS(HOT_SINGLE)
#undef HOT_SINGLE

    // `RclM a` `+`/`-` `RclM b`/literal `=` in one dispatch, when no
    // operator is pending and the budget holds all four; otherwise the
    // pair of the first two commands. Both operands are integers, so the
    // x87 sum is exact and equals the integer one.
lFuseM:
lFuseLit: {
    const Dec* const d1 = d->ln;
    const Dec* const d2 = d1->ln;
    const Dec* const d3 = d2->ln;
    const bool sub = d1->base == kDSub;
    if (__builtin_expect(left < 3 || ops != 0, 0)) {
        if (sub) goto lRclM_Sub;
        goto lRclM_Add;
    }
    left -= 3;
    const int64_t m1 = M[d->a];
    const ld x1 = loadInt32(&M[d->a]);
    int64_t m2;
    ld x2;
    if (d->kind == kFuseM) {
        m2 = M[d2->a];
        x2 = loadInt32(&M[d2->a]);
    } else {
        m2 = d2->a;
        x2 = loadSlot(d2->v, 0);
        L[kro::kLiteralSign] = d2->f & 1;
    }
    const int64_t sum = sub ? m1 - m2 : m1 + m2;
    Y = x1;
    SX = x1;
    X = sub ? x1 - x2 : x1 + x2;
    HOT_TINY();
    lx = static_cast<int32_t>(sum >= INT32_MIN && sum <= INT32_MAX ? sum : m2);
    ops = 0;
    d = const_cast<Dec*>(d3);
    HOT_NEXT();
}
lStoMd: {
    HOT_ADDR(kro::kMaxM);
    HOT_ADD_M(a, 0u - static_cast<uint32_t>(lx));
    HOT_NEXT();
}
lStoMC: {
    HOT_ADDR(kro::kMaxM);
    int32_t old = M[a];
    M[a] = lx;
    lx = old;
    Y = X;
    X = static_cast<ld>(old);
    HOT_NEXT();
}
lStoN: {
    HOT_ADDR(kro::kMaxN);
    N[a] = static_cast<double>(X);
    HOT_NEXT();
}
lStoNd: {
    HOT_ADDR(kro::kMaxN);
    N[a] = static_cast<double>(static_cast<ld>(N[a]) - X);
    HOT_NEXT();
}
lStoNC: {
    HOT_ADDR(kro::kMaxN);
    double old = N[a];
    N[a] = static_cast<double>(X);
    Y = X;
    X = static_cast<ld>(old);
    if (X == 0.0L) X = 0.0L;
    HOT_NEXT();
}
lStoXd: {
    HOT_ADDR(kro::kMaxX);
    storeSlot(XM, a, loadSlot(XM, a) - X);
    HOT_NEXT();
}
lStoXC: {
    HOT_ADDR(kro::kMaxX);
    bool z = slotExpZero(XM, a);
    ld old = loadSlot(XM, a);
    storeSlot(XM, a, X);
    Y = X;
    X = z ? 0.0L : old;
    HOT_NEXT();
}
lIncN:
    HOT_BODY_IncN;
    HOT_NEXT();
lGoto:
    // a jump mostly lands on its label: that is run here, without a dispatch
    HOT_MOVE(d->a, ls);
    while (d->kind == kDNop) {
        if (__builtin_expect(--left < 0, 0)) goto atLimit;
        HOT_MOVE_NEXT();
    }
    HOT_DISPATCH();
    // v against X by the relation of d; true goes on, false skips
#define HOT_CMP(v_, xv_, eq_)                                             \
    do {                                                                  \
        bool res_;                                                        \
        if (d->s == '=') res_ = (eq_);                                    \
        else if (d->s == '<') res_ = (d->f & 1) ? (v_) <= (xv_) : (v_) < (xv_); \
        else res_ = (d->f & 1) ? (v_) >= (xv_) : (v_) > (xv_);            \
        if (res_) {                                                       \
            HOT_MOVE_NEXT();                                              \
            if (__builtin_expect(--left < 0, 0)) goto atLimit;            \
            if (d->kind == kDGoto) goto lGoto;                            \
            goto top;                                                     \
        }                                                                 \
        HOT_GO(d->skip, ls);                                              \
    } while (0)
lCmpZ:
    HOT_CMP(0.0L, X, zeroAsDouble(X));
lCmpM: {
    const ld v = loadInt32(&M[d->a]);
    HOT_CMP(v, X, zeroAsDouble(X - v));
}
lCmpN: {
    const double nv = N[d->a];
    const ld v = nv;
    const ld xv = static_cast<ld>(static_cast<double>(X));
    HOT_CMP(v, xv, static_cast<double>(X) - nv == 0.0);
}
lCmpX: {
    const ld v = loadSlot(XM, d->a);
    HOT_CMP(v, X, zeroAsDouble(X - v));
}
lNop:
    HOT_NEXT();

atLimit:
    ++left;  // the command of d has not run
    pos = d->at;
out:
    L[kro::kLX] = lx;
    h.X = X;
    h.Y = Y;
    h.SX = SX;
    h.pos = pos;
    h.count = h.limit - left;
    h.ops = ops;
    h.linked = h.linked || linked;
    return stop;
}

}  // namespace kroe
