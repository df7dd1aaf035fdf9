// The commands the operand cache has read in full, carried out from their
// entries without reading the characters again. Included by the main loop
// alone, so that the commands join its body.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "common/rounding.h"
#include "interp/interp.h"
#include "interp/operand_cache.h"

namespace zevra {

// What runCachedCommand returns besides the start of the next command
// (always above 0: the position the loop's blank skip would find after the
// new PgPt) of a command carried out: kNotRun when the caller must read the
// command from the text (it would meet an error or a fault on this use, such
// as a memory value out of range, an overflow or a missing label; nothing
// has been changed), kRunEnded when the command was carried out and then
// ended the run (an end command read with its number).
inline constexpr int kNotRun = 0;
inline constexpr int kRunEnded = -1;

// The loop's table of command starts (OperandCache::commandStarts).
struct CommandStarts {
    const int32_t* starts;
    int length;
    // Where the next command starts when PgPt is pgPt.
    [[gnu::always_inline]] int after(int pgPt) const {
        const int p = pgPt + 1;
        return p >= 1 && p <= length ? starts[p] : p;
    }
};

namespace cached {
using Kind = OperandCache::Kind;
using Entry = OperandCache::Entry;

// Where the next command starts after the entry's end and after its skip.
[[gnu::always_inline]] inline int nextOf(const Entry& e, const CommandStarts& s) {
    return e.next1 > 0 ? e.next1 : s.after(e.end1);
}
[[gnu::always_inline]] inline int skipNextOf(const Entry& e, const CommandStarts& s) {
    return e.skipNext1 > 0 ? e.skipNext1 : s.after(e.skip1);
}

// The bounds the memory commands check an address against.
[[gnu::always_inline]] inline int languageBound(char16_t memory) {
    return memory == u'M' ? kro::kMaxM : memory == u'N' ? kro::kMaxN : kro::kMaxX;
}
// The bounds of the arrays the comparisons and loops index.
[[gnu::always_inline]] inline int arrayBound(char16_t memory) {
    return memory == u'M' ? kro::kMaxMArray : memory == u'N' ? kro::kMaxN : kro::kMaxX;
}

// The address of a memory command: the entry's direct address, or the value
// of its indirect memory; -1 where reading the text would report an error.
[[gnu::always_inline]] inline int memoryAddress(Interp& in, const Entry& e, char16_t memory) {
    if (e.index < 0) return -1;
    if (e.indirect == 0) return e.index <= languageBound(memory) ? e.index : -1;
    if (e.index > languageBound(e.indirect)) return -1;
    double address;
    if (e.indirect == u'M')
        address = in.b.MMem[static_cast<size_t>(e.index)];
    else if (e.indirect == u'N')
        address = roundHalfEven(in.b.NMem[static_cast<size_t>(e.index)]);
    else
        address = roundHalfEven(in.b.XMem[static_cast<size_t>(e.index)]);
    return address >= 0 && address <= languageBound(memory) ? static_cast<int>(address) : -1;
}

// The index of a comparison's or a loop's memory, -1 where reading the text
// would fault.
[[gnu::always_inline]] inline int counterIndex(Interp& in, const Entry& e) {
    if (e.index < 0) return -1;
    if (e.indirect == 0) return e.index;
    double index;
    if (e.indirect == u'M')
        index = in.b.MMem[static_cast<size_t>(e.index)];
    else if (e.indirect == u'N')
        index = roundHalfEven(in.b.NMem[static_cast<size_t>(e.index)]);
    else
        index = roundHalfEven(in.b.XMem[static_cast<size_t>(e.index)]);
    return index >= 0 && index <= arrayBound(e.memory) ? static_cast<int>(index) : -1;
}

// PgPt after the command; an end command met before ends the run here.
[[gnu::always_inline]] inline int endIfEnded(Interp& in, int pgPt, int next) {
    in.run.PgPt = pgPt;
    if (in.run.EEnd != 1) [[likely]]
        return next;
    in.run.EndPt = pgPt;
    in.PgEndTr();
    return kRunEnded;
}

[[gnu::always_inline]] inline int memoryCommand(Interp& in, const Entry& e, const CommandStarts& s) {
    RunState& r = in.run;
    const bool store = e.flag;
    const char16_t memory = e.memory;
    const char16_t sub = e.sub;
    const int address = memoryAddress(in, e, memory);
    if (address < 0) return kNotRun;
    const size_t a = static_cast<size_t>(address);
    const bool pushY = sub == u'C' || (!store && sub != u'I' && sub != u'D');
    double& x = in.b.X();
    if (memory == u'M') {
        int32_t& cell = in.b.MMem[a];
        int32_t& lx = in.b.LX();
        int64_t sum = 0;
        switch (sub) {
            case u'i': sum = int64_t{cell} + lx; break;
            case u'd': sum = int64_t{cell} - lx; break;
            case u'I': sum = int64_t{cell} + 1; break;
            case u'D': sum = int64_t{cell} - 1; break;
            default: break;
        }
        if (sum < INT32_MIN || sum > INT32_MAX) return kNotRun;
        if (pushY) in.pushY();
        switch (sub) {
            case 0:
                if (store) {
                    cell = lx;
                } else {
                    lx = cell;
                    x = lx;
                }
                break;
            case u'C':
                if (store) {
                    std::swap(lx, cell);
                    x = lx;
                }
                break;
            default: cell = static_cast<int32_t>(sum); break;
        }
    } else {
        double& cell = memory == u'N' ? in.b.NMem[a] : in.b.XMem[a];
        double sum = 0;
        switch (sub) {
            case u'i': sum = cell + x; break;
            case u'd': sum = cell - x; break;
            case u'I': sum = cell + 1; break;
            case u'D': sum = cell - 1; break;
            default: break;
        }
        if (!std::isfinite(sum)) return kNotRun;
        if (pushY) in.pushY();
        switch (sub) {
            case 0:
                if (store)
                    cell = x;
                else
                    x = cell;
                break;
            case u'C':
                if (store) std::swap(x, cell);
                break;
            default: cell = sum; break;
        }
    }
    r.NmbrVal = e.value;
    return endIfEnded(in, e.end1, nextOf(e, s));
}

// A memory command of one form: memory Mem (0 M, 1 N, 2 X), sub-command
// Sub (0 none, 1 i, 2 d, 3 I, 4 D, 5 C), recall or store, with a direct
// address in range or (ThroughM) an address read from an M memory; the same
// steps as the general one above.
template <int Mem, int Sub, bool Store, bool ThroughM>
[[gnu::always_inline]] inline int directMemory(Interp& in, const Entry& e, const CommandStarts& s) {
    constexpr bool counting = Sub >= 1 && Sub <= 4;
    constexpr bool pushY = Sub == 5 || (!Store && Sub != 3 && Sub != 4);
    constexpr int bound = Mem == 0 ? kro::kMaxM : Mem == 1 ? kro::kMaxN : kro::kMaxX;
    void* at = e.cell;
    if constexpr (ThroughM) {
        const int32_t address = in.b.MMem[static_cast<size_t>(e.index)];
        if (address < 0 || address > bound) return kNotRun;
        const size_t a = static_cast<size_t>(address);
        if constexpr (Mem == 0)
            at = &in.b.MMem[a];
        else if constexpr (Mem == 1)
            at = &in.b.NMem[a];
        else
            at = &in.b.XMem[a];
    }
    double& x = in.b.X();
    if constexpr (Mem == 0) {
        int32_t& cell = *static_cast<int32_t*>(at);
        int32_t& lx = in.b.LX();
        if constexpr (counting) {
            const int64_t sum = Sub == 1   ? int64_t{cell} + lx
                                : Sub == 2 ? int64_t{cell} - lx
                                : Sub == 3 ? int64_t{cell} + 1
                                           : int64_t{cell} - 1;
            if (sum < INT32_MIN || sum > INT32_MAX) return kNotRun;
            if constexpr (pushY) in.pushY();
            cell = static_cast<int32_t>(sum);
        } else {
            if constexpr (pushY) in.pushY();
            if constexpr (Sub == 0) {
                if constexpr (Store) {
                    cell = lx;
                } else {
                    lx = cell;
                    x = lx;
                }
            } else if constexpr (Store) {
                std::swap(lx, cell);
                x = lx;
            }
        }
    } else {
        double& cell = *static_cast<double*>(at);
        if constexpr (counting) {
            const double sum = Sub == 1 ? cell + x : Sub == 2 ? cell - x : Sub == 3 ? cell + 1 : cell - 1;
            if (!std::isfinite(sum)) return kNotRun;
            if constexpr (pushY) in.pushY();
            cell = sum;
        } else {
            if constexpr (pushY) in.pushY();
            if constexpr (Sub == 0) {
                if constexpr (Store)
                    cell = x;
                else
                    x = cell;
            } else if constexpr (Store) {
                std::swap(x, cell);
            }
        }
    }
    in.run.NmbrVal = e.value;
    return endIfEnded(in, e.end1, nextOf(e, s));
}

[[gnu::always_inline]] inline int literal(Interp& in, const Entry& e, const CommandStarts& s) {
    RunState& r = in.run;
    in.pushY();
    r.NmbrVal = e.value;
    in.b.X() = e.value;
    if (e.flag) in.b.LX() = e.index;
    return endIfEnded(in, e.end1, nextOf(e, s));
}

[[gnu::always_inline]] inline int jumpOrCall(Interp& in, const Entry& e, const CommandStarts& s) {
    RunState& r = in.run;
    if (e.index < 0) return kNotRun;
    const int entry = r.LblTbl[static_cast<size_t>(e.index)];
    if (entry <= 0) return kNotRun;
    if (e.sub == u'C') {
        if (r.CallN + 1 > kro::kMaxCallDepth) return kNotRun;
        r.CallN += 1;
        r.RtnStk[static_cast<size_t>(r.CallN)] = e.end1;
    }
    r.NmbrVal = e.value;
    r.PgPt = entry;
    if (entry == e.skip1 && e.skipNext1 > 0) [[likely]]
        return e.skipNext1;
    return s.after(entry);
}

// The cell a comparison or a loop looks at: the one of its direct address,
// or the one its indirect memory names; nullptr where reading the text
// would fault.
[[gnu::always_inline]] inline void* counterCell(Interp& in, const Entry& e) {
    if (e.cell) return e.cell;
    const int index = counterIndex(in, e);
    if (index < 0) return nullptr;
    const size_t a = static_cast<size_t>(index);
    if (e.memory == u'M') return &in.b.MMem[a];
    return e.memory == u'N' ? &in.b.NMem[a] : &in.b.XMem[a];
}

[[gnu::always_inline]] inline int comparison(Interp& in, const Entry& e, const CommandStarts& s) {
    RunState& r = in.run;
    double reference = 0;
    if (e.memory != 0) {
        const void* cell = counterCell(in, e);
        if (!cell) return kNotRun;
        reference = e.memory == u'M' ? *static_cast<const int32_t*>(cell) : *static_cast<const double*>(cell);
    }
    const double x = in.b.X();
    bool holds;
    if (e.relation == u'=')
        holds = reference == x;
    else if (e.relation == u'<')
        holds = e.flag ? reference <= x : reference < x;
    else
        holds = e.flag ? reference >= x : reference > x;
    if (!holds && e.skip1 < 0) return kNotRun;
    if (e.memory != 0) r.NmbrVal = e.value;
    if (holds) {
        r.PgPt = e.end1;
        return nextOf(e, s);
    }
    r.PgPt = e.skip1;
    return skipNextOf(e, s);
}

[[gnu::always_inline]] inline int countingLoop(Interp& in, const Entry& e, const CommandStarts& s) {
    RunState& r = in.run;
    void* cell = counterCell(in, e);
    if (!cell) return kNotRun;
    bool atTarget;
    if (e.memory == u'M') {
        int32_t& counter = *static_cast<int32_t*>(cell);
        atTarget = counter == in.b.LX();
        if (!atTarget) {
            const double by = e.sub == u'I' ? 1 : e.sub == u'D' ? -1 : in.b.MMem[0];
            const double sum = roundHalfEven(counter + by);
            if (!inInt32(sum)) return kNotRun;
            counter = static_cast<int32_t>(sum);
        }
    } else {
        double& counter = *static_cast<double*>(cell);
        atTarget = counter == in.b.X();
        if (!atTarget) {
            const double zeroth = e.memory == u'N' ? in.b.NMem[0] : in.b.XMem[0];
            const double sum = counter + (e.sub == u'I' ? 1 : e.sub == u'D' ? -1 : zeroth);
            if (!std::isfinite(sum)) return kNotRun;
            counter = sum;
        }
    }
    if (atTarget && e.skip1 < 0) return kNotRun;
    r.NmbrVal = e.value;
    if (atTarget) {
        r.PgPt = e.skip1;
        return skipNextOf(e, s);
    }
    r.PgPt = e.end1;
    return nextOf(e, s);
}

// The pending operators as arith.cpp keeps them.
constexpr char16_t kDone = u'T';
[[gnu::always_inline]] inline bool isMulDiv(char16_t op) { return op == u'*' || op == u'/'; }
[[gnu::always_inline]] inline bool isAddSub(char16_t op) { return op == u'+' || op == u'-'; }

// + - * / =: the pending products and sums they complete are worked out
// first; a division by zero or a result out of range is left to the text.
[[gnu::always_inline]] inline int arithmeticOperator(Interp& in, const Entry& e, const CommandStarts& s) {
    RunState& r = in.run;
    const char16_t op = e.sub;
    double x = in.b.X();
    const bool mulDiv = isMulDiv(r.Ch4XD);
    if (mulDiv) {
        const double y = in.b.Y();
        if (r.Ch4XD == u'/') {
            if (x == 0) return kNotRun;
            x = y / x;
        } else {
            x = y * x;
        }
        if (!std::isfinite(x)) return kNotRun;
    }
    const bool product = op == u'*' || op == u'/';
    const bool addSub = !product && isAddSub(r.Ch4PM);
    if (addSub) {
        const double sx = in.b.SX();
        x = r.Ch4PM == u'-' ? sx - x : sx + x;
        if (!std::isfinite(x)) return kNotRun;
    }
    in.b.X() = x;
    if (product) {
        r.Ch4XD = op;
    } else {
        if (mulDiv) r.Ch4XD = kDone;
        if (op == u'=') {
            r.Ch4PM = kDone;
            if (inInt32(x)) in.b.LX() = static_cast<int32_t>(roundHalfEven(x));
        } else {
            r.Ch4PM = op;
            in.b.SX() = x;
        }
    }
    r.PgPt = e.end1;
    return nextOf(e, s);
}

// D (the square) and d (the reciprocal) of X.
[[gnu::always_inline]] inline int function(Interp& in, const Entry& e, const CommandStarts& s) {
    double& x = in.b.X();
    double v;
    if (e.sub == u'D') {
        v = x * x;
    } else {
        if (x == 0) return kNotRun;
        v = 1 / x;
    }
    if (!std::isfinite(v)) return kNotRun;
    x = v;
    in.run.PgPt = e.end1;
    return nextOf(e, s);
}
}  // namespace cached

[[gnu::always_inline]] inline int runCachedCommand(Interp& in, const OperandCache::Entry& e,
                                                    const CommandStarts& s) {
    using namespace cached;
    constexpr auto kind = [](Kind k) { return static_cast<uint8_t>(k); };
#define ZEVRA_DIRECT(mem, sub, store)                                                  \
    case OperandCache::kDirectMemory + OperandCache::directForm(mem, sub, store):   \
        return directMemory<mem, sub, store, false>(in, e, s);                      \
    case OperandCache::kThroughMMemory + OperandCache::directForm(mem, sub, store): \
        return directMemory<mem, sub, store, true>(in, e, s);
#define ZEVRA_DIRECT_SUBS(mem)                                                                         \
    ZEVRA_DIRECT(mem, 0, false) ZEVRA_DIRECT(mem, 0, true) ZEVRA_DIRECT(mem, 1, false)                \
    ZEVRA_DIRECT(mem, 1, true) ZEVRA_DIRECT(mem, 2, false) ZEVRA_DIRECT(mem, 2, true)                 \
    ZEVRA_DIRECT(mem, 3, false) ZEVRA_DIRECT(mem, 3, true) ZEVRA_DIRECT(mem, 4, false)                \
    ZEVRA_DIRECT(mem, 4, true) ZEVRA_DIRECT(mem, 5, false) ZEVRA_DIRECT(mem, 5, true)
    switch (e.op) {
        case kind(Kind::Memory): return memoryCommand(in, e, s);
        case kind(Kind::Literal): return literal(in, e, s);
        case kind(Kind::Target): return jumpOrCall(in, e, s);
        case kind(Kind::Compare): return comparison(in, e, s);
        case kind(Kind::Counter): return countingLoop(in, e, s);
        case kind(Kind::Operator): return arithmeticOperator(in, e, s);
        case kind(Kind::Function): return function(in, e, s);
        ZEVRA_DIRECT_SUBS(0)
        ZEVRA_DIRECT_SUBS(1)
        ZEVRA_DIRECT_SUBS(2)
        default: return kNotRun;
    }
#undef ZEVRA_DIRECT_SUBS
#undef ZEVRA_DIRECT
}

}  // namespace zevra
