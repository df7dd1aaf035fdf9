// Control flow: the label table, jumps, calls and returns, the counting loop,
// the comparisons with their skips, and the data read "U".
// Positions are 1-based character indexes into PgTxt.
#include "interp/flow.h"

#include <cmath>

#include "common/chars.h"
#include "common/rounding.h"
#include "interp/interp.h"
#include "interp/literals.h"

namespace zevra {

namespace {
const QString kNoBlockEnd = QStringLiteral("   文字列の最後を示す _ がない");
const QString kBadExit = QStringLiteral("_  (1～9, _)");
const QString kNoLabelData = QStringLiteral("U  Lbl");

bool isMemoryLetter(QChar c) { return c == 'M' || c == 'N' || c == 'X'; }
int digitValue(QChar c) { return c.unicode() - '0'; }

// Highest index a memory letter may address through the language, and the
// range kind reported when it is exceeded.
double memoryBound(QChar letter) {
    return letter == 'M' ? kro::kMaxM : letter == 'N' ? kro::kMaxN : kro::kMaxX;
}
ErrKind rangeKind(QChar letter) {
    return letter == 'M' ? ErrKind::MEr : letter == 'N' ? ErrKind::NEr
                                                                 : ErrKind::XEr;
}
// Highest index of the array behind a memory letter (M reaches into the
// engine's work area above 20050).
double arrayBound(QChar letter) {
    return letter == 'M' ? kro::kMaxMArray : letter == 'N' ? kro::kMaxN : kro::kMaxX;
}

// The memory's value; the index is within arrayBound.
double memoryValue(Interp& in, QChar letter, int index) {
    if (letter == 'M') return in.b.MMem[static_cast<size_t>(index)];
    if (letter == 'N') return in.b.NMem[static_cast<size_t>(index)];
    return in.b.XMem[static_cast<size_t>(index)];
}

// The text of the command from its first character to PgPt.
QString asRead(const Interp& in, int start) {
    return in.run.PgTxt.mid(start - 1, in.run.PgPt - start + 1);
}

// Scans the number that starts at PgPt + 1 (PgPt ends on its last
// character). An "E" right after the digits stays a command of its own and
// is read next, so "C1E" calls and then ends.
bool scanOperand(Interp& in, int mode) {
    const int eEndBefore = in.run.EEnd;
    if (!NmbrTr(in, 1, mode)) {
        if (!in.failed()) {  // an "E" where the number should start
            in.run.EEnd = eEndBefore;
            in.fail(kNotANumber, ErrKind::ErMsg, "NmbrTr");
        }
        return false;
    }
    if (in.run.EEnd == 1 && eEndBefore == 0) {
        in.run.EEnd = 0;
        in.run.PgPt -= 2;  // NmbrTr left it on the character after the "E"
    }
    return true;
}

// A syntax error: the command as far as it was read and what was expected.
// Apart from the commands' path, so that building its text costs nothing
// while no error occurs.
[[gnu::noinline, gnu::cold]] void syntaxError(Interp& in, QChar head, QChar kind, QChar indirect,
                                              const char* proc) {
    QString text(head);
    if (!kind.isNull()) text += kind;
    if (!indirect.isNull()) text += indirect;
    in.fail(text + "_", ErrKind::ErMsg, QString::fromLatin1(proc));
}
[[gnu::noinline, gnu::cold]] void failAsRead(Interp& in, int start, const QString& tail, const char* proc) {
    in.fail(asRead(in, start) + tail, ErrKind::ErMsg, QString::fromLatin1(proc));
}

[[noreturn]] void faultIn(Interp& in, const char* proc, int number) {
    in.err.ErProc = QString::fromLatin1(proc);
    throwFault(number);
}

// Address of "L" and "z" after the memory letter K (PgPt on K): digits, or
// an indirect letter and digits whose memory value, rounded halves to even,
// is the address. Nothing is range-checked against the language's bounds:
// an index outside the memory's array is a run-time fault. On success PgPt
// is on the address's last character and `shortForm()` gives the command up
// to the first address digit, as the step error quotes it.
struct MemoryAddress {
    int index = 0;
    double digits = 0;  // the address digits as read
    QChar head, kind, indirect, firstDigit;
    QString shortForm() const {
        QString s = QString(head) + kind;
        if (!indirect.isNull()) s += indirect;
        return s + firstDigit;
    }
};
bool readCounterAddress(Interp& in, QChar head, QChar kind, const char* proc,
                        MemoryAddress& out) {
    RunState& r = in.run;
    const QChar n = in.next();
    QChar indirect;
    if (isMemoryLetter(n)) {
        indirect = n;
        ++r.PgPt;
        if (!isDigit(in.next())) {
            syntaxError(in, head, kind, indirect, proc);
            return false;
        }
    } else if (!isDigit(n)) {
        syntaxError(in, head, kind, QChar(), proc);
        return false;
    }
    const QChar firstDigit = in.next();
    if (!scanOperand(in, 3)) return false;
    out.digits = r.NmbrVal;
    double index = roundHalfEven(r.NmbrVal);
    if (!indirect.isNull()) {
        if (index > arrayBound(indirect)) faultIn(in, proc, 9);
        index = roundHalfEven(memoryValue(in, indirect, static_cast<int>(index)));
    }
    if (!(index >= 0 && index <= arrayBound(kind))) faultIn(in, proc, 9);
    out.index = static_cast<int>(index);
    out.head = head;
    out.kind = kind;
    out.indirect = indirect;
    out.firstDigit = firstDigit;
    return true;
}

// The exit character J (PgPt on it) is "1".."9" or "_".
bool validExit(QChar j) { return j == '_' || (j >= QChar('1') && j <= QChar('9')); }

// Skips by the exit character J at PgPt: 10 × J characters after a digit,
// or to the next "_" after it. `start` is the command's first character.
void skipByExit(Interp& in, int start, const char* proc) {
    RunState& r = in.run;
    const QChar j = in.at(r.PgPt);
    if (j != '_') {
        r.PgPt += 10 * digitValue(j);
        return;
    }
    const qsizetype close = r.PgTxt.indexOf(QChar('_'), r.PgPt);  // 0-based start = after J
    if (close < 0) {
        in.fail(asRead(in, start) + kNoBlockEnd, ErrKind::ErMsg, proc);
        return;
    }
    r.PgPt = static_cast<int>(close) + 1;
}

// Keeps what a comparison or a counting loop read from the text, once the
// command has been read in full (PgPt on its exit character): the address
// digits, the exit and where the skip lands. Reads that met the end command
// are not kept.
void keepCommand(Interp& in, OperandCache::Kind kind, int start, int eEndBefore, const MemoryAddress* address,
                 double digits, char16_t sub, char16_t relation, bool orEqual) {
    RunState& r = in.run;
    if (eEndBefore != 0 || r.EEnd != 0) return;
    OperandCache::Entry e;
    e.kind = kind;
    e.pos1 = start;
    e.end1 = r.PgPt;
    e.sub = sub;
    e.relation = relation;
    e.flag = orEqual;
    if (address) {
        e.value = digits;
        e.memory = address->kind.unicode();
        e.indirect = address->indirect.unicode();
        const double index = roundHalfEven(digits);
        const double bound = arrayBound(address->indirect.isNull() ? address->kind : address->indirect);
        e.index = index >= 0 && index <= bound ? static_cast<int>(index) : -1;
        if (address->indirect.isNull() && e.index >= 0) {
            const size_t i = static_cast<size_t>(e.index);
            e.cell = e.memory == u'M' ? static_cast<void*>(&in.b.MMem[i])
                     : e.memory == u'N' ? static_cast<void*>(&in.b.NMem[i])
                                        : static_cast<void*>(&in.b.XMem[i]);
        }
    }
    const QChar j = in.at(r.PgPt);
    if (j != '_') {
        e.skip1 = r.PgPt + 10 * digitValue(j);
    } else {
        const qsizetype close = r.PgTxt.indexOf(QChar('_'), r.PgPt);
        e.skip1 = close < 0 ? -1 : static_cast<int>(close) + 1;
    }
    in.operands.put(r.PgLen, e);
}

// Label number of a jump or call target, or -1 after an error. PgPt on the
// command letter; afterwards on the target's last character.
int readTarget(Interp& in) {
    RunState& r = in.run;
    const QChar letter = r.PgCh;
    const QChar n = in.next();
    if (isDigit(n)) {
        using Cache = OperandCache;
        if (const Cache::Entry* e = in.operands.find(Cache::Kind::Target, r.PgPt, r.PgLen)) {
            r.NmbrVal = e->value;
            r.PgPt = e->end1;
        } else {
            const int pos1 = r.PgPt;
            const int eEndBefore = r.EEnd;
            if (!scanOperand(in, 2)) return -1;
            if (r.EEnd == eEndBefore) {
                Cache::Entry entry;
                entry.pos1 = pos1;
                entry.end1 = r.PgPt;
                entry.value = r.NmbrVal;
                entry.sub = letter.unicode();
                const double number = roundHalfEven(r.NmbrVal);
                entry.index = number <= kro::kMaxLabel ? static_cast<int>(number) : -1;
                // where the label table sends it now (it is read from the text)
                if (entry.index >= 0) entry.skip1 = r.LblTbl[static_cast<size_t>(entry.index)];
                entry.kind = Cache::Kind::Target;
                in.operands.put(r.PgLen, entry);
            }
        }
        const double number = roundHalfEven(r.NmbrVal);
        return number <= kro::kMaxLabel ? static_cast<int>(number) : kro::kMaxLabel + 1;
    }
    if (!isMemoryLetter(n)) {
        in.fail(QString(letter) + "_", ErrKind::ErMsg, "Cnt1");
        return -1;
    }
    ++r.PgPt;
    if (!isDigit(in.next())) {
        in.fail(QString(letter) + "_ _", ErrKind::ErMsg, "Cnt1");
        return -1;
    }
    if (!scanOperand(in, 2)) return -1;
    const double index = roundHalfEven(r.NmbrVal);
    if (index > memoryBound(n)) {
        in.fail(QString(), rangeKind(n), "Cnt1");
        return -1;
    }
    const double number = roundHalfEven(memoryValue(in, n, static_cast<int>(index)));
    // A negative target is as far outside the table as one above 10000.
    return number >= 0 && number <= kro::kMaxLabel ? static_cast<int>(number)
                                                   : kro::kMaxLabel + 1;
}
}  // namespace

bool LblTr(Interp& in) {
    RunState& r = in.run;
    r.LblTrSw = 1;
    r.LblTbl.fill(0);
    int pos = 1;
    while (pos <= r.PgLen) {
        const QChar c = in.at(pos);
        if (c == ';') {
            const qsizetype cr = r.PgTxt.indexOf(QChar('\r'), pos);
            if (cr < 0) break;
            pos = static_cast<int>(cr) + 1;
            continue;
        }
        if (c != ':') {
            ++pos;
            continue;
        }
        if (in.at(pos + 1) == ':') break;
        pos += 2;  // the character after ":" is passed over whatever it is
        int number = 0;
        while (isDigit(in.at(pos))) {
            // Once above the limit the exact value no longer matters.
            if (number <= kro::kMaxLabel) number = number * 10 + digitValue(in.at(pos));
            ++pos;
        }
        if (number > kro::kMaxLabel) {
            r.PgPt = pos - 1;  // the reported position: the label's last digit
            in.fail(QString(), ErrKind::LEr, "LblTr");
            return false;
        }
        r.LblTbl[static_cast<size_t>(number)] = std::min(pos, r.PgLen + 1);
    }
    return true;
}

void label(Interp& in) {
    RunState& r = in.run;
    if (in.pastEnd(r.PgPt + 1)) return;
    ++r.PgPt;
    if (in.at(r.PgPt) != 'L') return;  // ":" and the character after it
    if (!isDigit(in.next())) {
        in.fail(":L_", ErrKind::ErMsg, "FXPG");
        return;
    }
    while (isDigit(in.next())) ++r.PgPt;
}

namespace {
// The text position of label `number` for "G" or "C", or -1 after the report.
int labelEntry(Interp& in, int number, const char* command, const QString& noTarget) {
    if (number > kro::kMaxLabel) {
        in.fail(command, ErrKind::LEr, "Cnt1");
        return -1;
    }
    const int entry = in.run.LblTbl[static_cast<size_t>(number)];
    if (entry <= 0) {
        in.fail(noTarget, ErrKind::ErMsg, "Cnt1");
        return -1;
    }
    return entry;
}
}  // namespace

void Cnt1(Interp& in) {
    RunState& r = in.run;
    const bool call = r.PgCh == 'C';
    const int number = readTarget(in);
    if (number < 0) return;
    if (call) {
        // the return address is pushed before the target is looked up
        r.CallN += 1;
        if (r.CallN > kro::kMaxCallDepth) {
            in.fail(kCallDepth, ErrKind::ErMsg, "Cnt1");
            return;
        }
        r.RtnStk[static_cast<size_t>(r.CallN)] = r.PgPt;
    }
    const int entry = call ? labelEntry(in, number, "C", kNoCallTarget) : labelEntry(in, number, "G", kNoJumpTarget);
    if (entry < 0) return;
    r.PgPt = entry;
}

void Rtn(Interp& in) {
    RunState& r = in.run;
    if (r.CallN < 1) {
        in.fail(kNoReturnTarget, ErrKind::ErMsg, "FXPG");
        return;
    }
    r.PgPt = r.RtnStk[static_cast<size_t>(r.CallN)];
    r.CallN -= 1;
}

void CntL(Interp& in) {
    RunState& r = in.run;
    const int start = r.PgPt;
    const int eEndBefore = r.EEnd;
    const QChar kind = in.next();
    if (!isMemoryLetter(kind)) {
        syntaxError(in, QChar(u'L'), QChar(), QChar(), "CntL");
        return;
    }
    ++r.PgPt;
    MemoryAddress address;
    if (!readCounterAddress(in, QChar(u'L'), kind, "CntL", address)) return;
    const QChar step = in.next();
    if (step != 'I' && step != 'D' && step != '*') {
        in.fail(address.shortForm() + "_", ErrKind::ErMsg, "CntL");
        return;
    }
    ++r.PgPt;
    const QChar exit = in.next();
    if (!validExit(exit)) {
        in.fail(address.shortForm() + step + kBadExit, ErrKind::ErMsg, "CntL");
        return;
    }
    ++r.PgPt;
    keepCommand(in, OperandCache::Kind::Counter, start, eEndBefore, &address, address.digits, step.unicode(), 0,
                false);
    const size_t a = static_cast<size_t>(address.index);
    bool atTarget;
    if (kind == 'M') {
        int32_t& counter = in.b.MMem[a];
        atTarget = counter == in.b.LX();
        if (!atTarget) {
            const double by = step == 'I' ? 1 : step == 'D' ? -1 : in.b.MMem[0];
            const double sum = roundHalfEven(counter + by);
            if (!inInt32(sum)) faultIn(in, "CntL", 6);
            counter = static_cast<int32_t>(sum);
        }
    } else {
        double& counter = kind == 'N' ? in.b.NMem[a] : in.b.XMem[a];
        atTarget = counter == in.b.X();
        if (!atTarget) {
            const double zeroth = kind == 'N' ? in.b.NMem[0] : in.b.XMem[0];
            const double sum = counter + (step == 'I' ? 1 : step == 'D' ? -1 : zeroth);
            if (!std::isfinite(sum)) faultIn(in, "CntL", 6);
            counter = sum;
        }
    }
    if (atTarget) skipByExit(in, start, "CntL");
}

void CntZ(Interp& in) {
    RunState& r = in.run;
    const int start = r.PgPt;
    const int eEndBefore = r.EEnd;
    double reference = 0;
    const bool withMemory = r.PgCh == 'z';
    MemoryAddress address;
    if (withMemory) {
        const QChar kind = in.next();
        if (!isMemoryLetter(kind)) {
            syntaxError(in, QChar(u'z'), QChar(), QChar(), "CntZ");
            return;
        }
        ++r.PgPt;
        if (!readCounterAddress(in, QChar(u'z'), kind, "CntZ", address)) return;
        reference = memoryValue(in, kind, address.index);
    }
    const QChar relation = in.next();
    if (relation != '=' && relation != '<' && relation != '>') {
        failAsRead(in, start, QStringLiteral("_"), "CntZ");
        return;
    }
    ++r.PgPt;
    const bool orEqual = in.next() == '=';  // "==" is "="
    if (orEqual) ++r.PgPt;
    const QChar exit = in.next();
    if (!validExit(exit)) {
        failAsRead(in, start, kBadExit, "CntZ");
        return;
    }
    ++r.PgPt;
    keepCommand(in, OperandCache::Kind::Compare, start, eEndBefore, withMemory ? &address : nullptr, address.digits,
                0, relation.unicode(), orEqual);
    const double x = in.b.X();
    bool holds;
    if (relation == '=')
        holds = reference == x;
    else if (relation == '<')
        holds = orEqual ? reference <= x : reference < x;
    else
        holds = orEqual ? reference >= x : reference > x;
    if (!holds) skipByExit(in, start, "CntZ");
}

bool NTrInt(Interp& in) {
    RunState& r = in.run;
    for (;;) {
        if (in.pastEnd(r.PgPt)) {
            r.endOfData = true;
            return false;
        }
        const QChar c = in.at(r.PgPt);
        if (isDigit(c) || c == '+' || c == '-' || c == '.') break;
        if (c == ';') {
            const qsizetype cr = r.PgTxt.indexOf(QChar('\r'), r.PgPt);
            if (cr < 0) {
                r.PgPt = r.PgLen + 1;
                continue;
            }
            r.PgPt = static_cast<int>(cr) + 1;
        }
        ++r.PgPt;
    }
    const int start = r.PgPt;
    ++r.PgPt;
    while (isDigit(in.at(r.PgPt))) ++r.PgPt;
    const QString text = r.PgTxt.mid(start - 1, r.PgPt - start);
    if (text.size() == 1 && !isDigit(text[0])) {
        r.PgPt = start;
        in.fail(kNotANumber, ErrKind::ErMsg, "NTrInt");
        return false;
    }
    // "." stands for a leading "0." here: ".5" is a half.
    QString number = text;
    if (number.startsWith('.')) number.prepend('0');
    bool ok = false;
    const double v = number.toDouble(&ok);
    r.NmbrVal = ok ? v : HUGE_VAL;  // only a digit run too long for a double fails
    return true;
}

void URc(Interp& in) {
    RunState& r = in.run;
    const double x = in.b.X();
    if (!(x >= 0 && x <= kro::kMaxLabel)) {
        in.fail("U", ErrKind::LEr, "URc");
        return;
    }
    const int p = r.LblTbl[static_cast<size_t>(roundHalfEven(x))];
    if (!(p > 1 && p < r.PgLen)) {
        in.fail(kNoLabelData, ErrKind::ErMsg, "URc");
        return;
    }
    if (!scanOperand(in, 2)) return;
    const double first = r.NmbrVal;
    ++r.PgPt;
    const QChar kind = in.at(r.PgPt);
    const QChar target = kind.toUpper();
    // Both numbers are read before the kind is judged: a bad kind is
    // reported at the last one.
    if (!scanOperand(in, 2)) return;
    const double last = r.NmbrVal;
    if (!isMemoryLetter(target) || (kind != target && kind != target.toLower())) {
        in.fail("U__", ErrKind::ErMsg, "URc");
        return;
    }

    // Lower-case kinds take the range from two N memories.
    const bool throughN = kind != target;
    double from = first, to = last;
    const QChar indexMemory = throughN ? QChar('N') : target;
    if (!(from >= 0 && from <= memoryBound(indexMemory) && to >= 0 &&
          to <= memoryBound(indexMemory))) {
        in.fail("U", rangeKind(indexMemory), "URc");
        return;
    }
    from = roundHalfEven(from);
    to = roundHalfEven(to);
    if (throughN) {
        from = roundHalfEven(in.b.NMem[static_cast<size_t>(from)]);
        to = roundHalfEven(in.b.NMem[static_cast<size_t>(to)]);
        if (!(from >= 0 && from <= memoryBound(target) && to >= 0 &&
              to <= memoryBound(target))) {
            in.fail("U", rangeKind(target), "URc");
            return;
        }
    }

    const int commandEnd = r.PgPt;
    r.PgPt = p + 1;
    // At least one value is read, at the first index, even when it lies
    // above the last.
    for (int i = static_cast<int>(from);; ++i) {
        if (!NTrInt(in)) {
            if (!in.failed()) {
                r.PgPt = commandEnd;
                in.fail(kPastTextEnd, ErrKind::ErMsg, "URc");
            }
            return;
        }
        const double v = r.NmbrVal;
        const size_t a = static_cast<size_t>(i);
        if (target == 'M') {
            const double rounded = roundHalfEven(v);
            if (!inInt32(rounded)) {
                r.PgPt = commandEnd;
                faultIn(in, "URc", 6);
            }
            in.b.MMem[a] = static_cast<int32_t>(rounded);
        } else {
            if (!std::isfinite(v)) {
                r.PgPt = commandEnd;
                faultIn(in, "URc", 6);
            }
            (target == 'N' ? in.b.NMem[a] : in.b.XMem[a]) = v;
        }
        if (i >= static_cast<int>(to)) break;
    }
    r.PgPt = commandEnd;
}

}  // namespace zevra
