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

// What runCachedCommand returns besides the new PgPt (always above 0) of a
// command carried out: kNotRun when the caller must read the command from
// the text (it would meet an error or a fault on this use, such as a memory
// value out of range, an overflow or a missing label; nothing has been
// changed), kRunEnded when the command was carried out and then ended the
// run (an end command read with its number).
inline constexpr int kNotRun = 0;
inline constexpr int kRunEnded = -1;

namespace cached {
using Kind = OperandCache::Kind;
using Entry = OperandCache::Entry;

// The bounds the memory commands check an address against.
inline int languageBound(char16_t memory) {
    return memory == u'M' ? kro::kMaxM : memory == u'N' ? kro::kMaxN : kro::kMaxX;
}
// The bounds of the arrays the comparisons and loops index.
inline int arrayBound(char16_t memory) {
    return memory == u'M' ? kro::kMaxMArray : memory == u'N' ? kro::kMaxN : kro::kMaxX;
}

// The address of a memory command: the entry's direct address, or the value
// of its indirect memory; -1 where reading the text would report an error.
inline int memoryAddress(Interp& in, const Entry& e, char16_t memory) {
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
inline int counterIndex(Interp& in, const Entry& e) {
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

inline double memoryValue(Interp& in, char16_t memory, int index) {
    const size_t i = static_cast<size_t>(index);
    return memory == u'M' ? in.b.MMem[i] : memory == u'N' ? in.b.NMem[i] : in.b.XMem[i];
}

// PgPt after the command; an end command met before ends the run here.
[[gnu::always_inline]] inline int endIfEnded(Interp& in, int pgPt) {
    in.run.PgPt = pgPt;
    if (in.run.EEnd != 1) [[likely]]
        return pgPt;
    in.run.EndPt = pgPt;
    in.PgEndTr();
    return kRunEnded;
}

[[gnu::always_inline]] inline int memoryCommand(Interp& in, const Entry& e) {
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
    return endIfEnded(in, e.end1);
}

[[gnu::always_inline]] inline int literal(Interp& in, const Entry& e) {
    RunState& r = in.run;
    in.pushY();
    r.NmbrVal = e.value;
    in.b.X() = e.value;
    if (e.flag) in.b.LX() = e.index;
    return endIfEnded(in, e.end1);
}

[[gnu::always_inline]] inline int jumpOrCall(Interp& in, const Entry& e) {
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
    return entry;
}

[[gnu::always_inline]] inline int comparison(Interp& in, const Entry& e) {
    RunState& r = in.run;
    double reference = 0;
    if (e.memory != 0) {
        const int index = counterIndex(in, e);
        if (index < 0) return kNotRun;
        reference = memoryValue(in, e.memory, index);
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
    const int pgPt = holds ? e.end1 : e.skip1;
    r.PgPt = pgPt;
    return pgPt;
}

[[gnu::always_inline]] inline int countingLoop(Interp& in, const Entry& e) {
    RunState& r = in.run;
    const int index = counterIndex(in, e);
    if (index < 0) return kNotRun;
    const size_t a = static_cast<size_t>(index);
    bool atTarget;
    if (e.memory == u'M') {
        int32_t& counter = in.b.MMem[a];
        atTarget = counter == in.b.LX();
        if (!atTarget) {
            const double by = e.sub == u'I' ? 1 : e.sub == u'D' ? -1 : in.b.MMem[0];
            const double sum = roundHalfEven(counter + by);
            if (!inInt32(sum)) return kNotRun;
            counter = static_cast<int32_t>(sum);
        }
    } else {
        double& counter = e.memory == u'N' ? in.b.NMem[a] : in.b.XMem[a];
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
    const int pgPt = atTarget ? e.skip1 : e.end1;
    r.PgPt = pgPt;
    return pgPt;
}

// The pending operators as arith.cpp keeps them.
constexpr char16_t kDone = u'T';
inline bool isMulDiv(char16_t op) { return op == u'*' || op == u'/'; }
inline bool isAddSub(char16_t op) { return op == u'+' || op == u'-'; }

// + - * / =: the pending products and sums they complete are worked out
// first; a division by zero or a result out of range is left to the text.
[[gnu::always_inline]] inline int arithmeticOperator(Interp& in, const Entry& e) {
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
    return e.end1;
}

// D (the square) and d (the reciprocal) of X.
[[gnu::always_inline]] inline int function(Interp& in, const Entry& e) {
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
    return e.end1;
}
}  // namespace cached

[[gnu::always_inline]] inline int runCachedCommand(Interp& in, const OperandCache::Entry& e) {
    using namespace cached;
    switch (e.kind) {
        case Kind::None: return kNotRun;
        case Kind::Memory: return memoryCommand(in, e);
        case Kind::Literal: return literal(in, e);
        case Kind::Target: return jumpOrCall(in, e);
        case Kind::Compare: return comparison(in, e);
        case Kind::Counter: return countingLoop(in, e);
        case Kind::Operator: return arithmeticOperator(in, e);
        case Kind::Function: return function(in, e);
    }
    __builtin_unreachable();
}

}  // namespace zevra
