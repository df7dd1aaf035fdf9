// The memory commands: a letter (N, M, X recall; n, m, x store), an optional
// sub-command (i d I D C) and a direct or indirect address.
#include "interp/memory.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "common/chars.h"
#include "common/rounding.h"
#include "interp/interp.h"
#include "interp/literals.h"

namespace zevra {

namespace {
bool isMemoryLetter(QChar c) { return c == 'N' || c == 'M' || c == 'X'; }
bool isSubCommand(QChar c) { return c == 'i' || c == 'd' || c == 'I' || c == 'D' || c == 'C'; }

int upperBound(QChar memory) {
    return memory == 'M' ? kro::kMaxM : memory == 'N' ? kro::kMaxN : kro::kMaxX;
}
ErrKind rangeKind(QChar memory) {
    return memory == 'M' ? ErrKind::MEr : memory == 'N' ? ErrKind::NEr
                                                                 : ErrKind::XEr;
}

[[noreturn]] void memoryFault(Interp& in, int number) {
    in.err.ErProc = QStringLiteral("Mmry");
    throwFault(number);
}

// An M memory holds 32 bits; a sum that leaves them is an overflow.
int32_t checkedM(Interp& in, int64_t value) {
    if (value < INT32_MIN || value > INT32_MAX) memoryFault(in, 6);
    return static_cast<int32_t>(value);
}

double checkedReal(Interp& in, double value) {
    if (!std::isfinite(value)) memoryFault(in, 6);
    return value;
}

// The address as it was written, before its range check.
struct Address {
    QChar indirect;      // 'N', 'M', 'X', or 0 for a direct address
    double written = 0;  // the digits read (the index of the indirect memory)
};

// The reports of the memory commands, apart from the commands' path so
// that their texts cost nothing while no error occurs.
[[gnu::noinline, gnu::cold]] void syntaxError(Interp& in, QChar letter, QChar sub, QChar indirect) {
    QString text(letter);
    if (!sub.isNull()) text += sub;
    if (!indirect.isNull()) text += indirect;
    in.fail(text + "_", ErrKind::ErMsg, "Mmry");
}
[[gnu::noinline, gnu::cold]] void rangeError(Interp& in, QChar memory) {
    in.fail(QStringLiteral("MNX"), rangeKind(memory), "Mmry");
}
[[gnu::noinline, gnu::cold]] void negativeError(Interp& in) {
    in.fail(QStringLiteral("MmryNo < 0"), ErrKind::ErMsg, "Mmry");
}

// Reads the address that follows PgPt; the syntax error texts begin with
// the letter and the sub-command when there is one.
bool readAddress(Interp& in, QChar letter, QChar sub, Address& a) {
    const QChar c = in.next();
    if (isMemoryLetter(c)) {
        ++in.run.PgPt;
        a.indirect = c;
        if (!isDigit(in.next())) {
            syntaxError(in, letter, sub, c);
            return false;
        }
    } else if (!isDigit(c)) {
        syntaxError(in, letter, sub, QChar());
        return false;
    }
    if (!NmbrTr(in, 1, 3)) return false;
    a.written = in.run.NmbrVal;
    return true;
}

// The final address, or -1 after a range error.
int resolve(Interp& in, QChar memory, const Address& a) {
    double address = roundHalfEven(a.written);
    if (!a.indirect.isNull()) {
        if (address > upperBound(a.indirect)) {
            rangeError(in, a.indirect);
            return -1;
        }
        const int index = static_cast<int>(address);
        if (a.indirect == 'M')
            address = in.b.MMem[index];
        else if (a.indirect == 'N')
            address = roundHalfEven(in.b.NMem[index]);
        else
            address = roundHalfEven(in.b.XMem[index]);
        if (address < 0) memoryFault(in, 9);
    }
    if (address > upperBound(memory)) {
        rangeError(in, memory);
        return -1;
    }
    if (address < 0) {
        negativeError(in);
        return -1;
    }
    return static_cast<int>(address);
}

void applyReal(Interp& in, double& cell, QChar sub, bool store) {
    double& x = in.b.X();
    switch (sub.unicode()) {
        case 0:
            if (store)
                cell = x;
            else
                x = cell;
            return;
        case 'i': cell = checkedReal(in, cell + x); return;
        case 'd': cell = checkedReal(in, cell - x); return;
        case 'I': cell = checkedReal(in, cell + 1); return;
        case 'D': cell = checkedReal(in, cell - 1); return;
        case 'C':
            if (store) std::swap(x, cell);
            return;
        default: return;
    }
}

void applyM(Interp& in, int32_t& cell, QChar sub, bool store) {
    int32_t& lx = in.b.LX();
    switch (sub.unicode()) {
        case 0:
            if (store) {
                cell = lx;
            } else {
                lx = cell;
                in.b.X() = lx;
            }
            return;
        case 'i': cell = checkedM(in, int64_t{cell} + lx); return;
        case 'd': cell = checkedM(in, int64_t{cell} - lx); return;
        case 'I': cell = checkedM(in, int64_t{cell} + 1); return;
        case 'D': cell = checkedM(in, int64_t{cell} - 1); return;
        case 'C':
            if (store) {
                std::swap(lx, cell);
                in.b.X() = lx;
            }
            return;
        default: return;
    }
}
}  // namespace

void Mmry(Interp& in) {
    const QChar letter = in.run.PgCh;  // one of N n M m X x
    const bool store = letter.unicode() >= 'a';
    const QChar memory(static_cast<char16_t>(letter.unicode() & ~0x20));
    QChar sub;
    Address a;
    RunState& r = in.run;
    using Cache = OperandCache;
    if (const Cache::Entry* e = in.operands.find(Cache::Kind::Memory, r.PgPt, r.PgLen)) {
        sub = QChar(e->sub);
        a.indirect = QChar(e->indirect);
        a.written = e->value;
        r.NmbrVal = e->value;
        r.PgPt = e->end1;
    } else {
        const int pos1 = r.PgPt;
        const int eEndBefore = r.EEnd;
        if (isSubCommand(in.next())) {
            ++r.PgPt;
            sub = in.at(r.PgPt);
        }
        if (!readAddress(in, letter, sub, a)) return;
        if (r.EEnd == eEndBefore) {
            Cache::Entry e;
            e.kind = Cache::Kind::Memory;
            e.pos1 = pos1;
            e.end1 = r.PgPt;
            e.value = a.written;
            e.sub = sub.unicode();
            e.indirect = a.indirect.unicode();
            e.memory = memory.unicode();
            e.flag = store;
            const double index = roundHalfEven(a.written);
            e.index = index >= 0 && index <= kro::kMaxMArray ? static_cast<int>(index) : -1;
            if (a.indirect.isNull() && e.index >= 0 && e.index <= upperBound(memory)) {
                const size_t i = static_cast<size_t>(e.index);
                e.cell = memory == 'M' ? static_cast<void*>(&in.b.MMem[i])
                         : memory == 'N' ? static_cast<void*>(&in.b.NMem[i])
                                         : static_cast<void*>(&in.b.XMem[i]);
            }
            in.operands.put(r.PgLen, e);
        }
    }

    // Recall forms and exchanges bring a value into X (or mark it as the
    // left operand): Y is pushed even when the address is then refused.
    const bool counting = sub == 'I' || sub == 'D';
    if (sub == 'C' || (!store && !counting)) in.pushY();

    const int address = resolve(in, memory, a);
    if (address < 0) return;
    if (memory == 'M')
        applyM(in, in.b.MMem[address], sub, store);
    else if (memory == 'N')
        applyReal(in, in.b.NMem[address], sub, store);
    else
        applyReal(in, in.b.XMem[address], sub, store);

    // An "E" right after the address digits is the end command.
    endIfEndCommand(in);
}

void MmryINI(Interp& in) {
    in.b.MMem.fill(0);
    in.b.NMem.fill(0);
    in.b.XMem.fill(0);
    in.b.DllXMem.fill(0);
    for (QString& j : in.b.JMem) j.clear();
    in.host.setLabel(2, kMemoriesCleared);
}

}  // namespace zevra
