// Operands, memory numbers and limits shared by the "J" and "j" commands.
#include <cmath>

#include "common/readers.h"
#include "common/rounding.h"
#include "interp/interp.h"
#include "interp/literals.h"
#include "interp/output.h"
#include "interp/strings.h"

namespace zevra::strings {

void ensureFits(qsizetype length) {
    if (length > kTextCap) throwFault(7);
}

std::optional<double> operand(Interp& in, Ends ends, const QString& errorText, const QString& letter,
                              const QString& proc) {
    RunState& r = in.run;
    const bool indirect = in.next() == QChar('N');
    if (indirect) ++r.PgPt;
    TokenRead t;
    switch (ends) {
        case Ends::Comma:
            t = ChrTr1(r.PgTxt, r.PgPt, 1, false, ',', LineEndMode::Er, EndMode::ED);
            break;
        case Ends::Space:
            t = ChrTr1(r.PgTxt, r.PgPt, 1, false, ' ', LineEndMode::Sr, EndMode::Other);
            break;
        case Ends::SpaceOrComma:
            t = ChrTr2(r.PgTxt, r.PgPt, 1, false, ' ', ',', LineEndMode::Sr, EndMode::Other);
            break;
    }
    r.PgPt = t.pos1 > r.PgLen ? r.PgLen : t.pos1;
    if (!t.ok) {
        in.fail(t.error, ErrKind::ErMsg, t.proc);
        return std::nullopt;
    }
    const QChar first = t.token.isEmpty() ? QChar(0) : t.token[0];
    if (first < QChar('0') || first > QChar('9')) {
        in.fail(errorText, ErrKind::ErMsg, proc);
        return std::nullopt;
    }
    const double v = leadingNumber(t.token);
    if (!indirect) return v;
    const auto n = index(in, v, kro::kMaxN, ErrKind::NEr, letter, proc);
    if (!n) return std::nullopt;
    return in.b.NMem[*n];
}

std::optional<int> index(Interp& in, double v, int max, ErrKind kind, const QString& letter,
                         const QString& proc) {
    const double n = roundHalfEven(v);
    if (!(n >= 0 && n <= max)) {
        in.fail(letter, kind, proc);
        return std::nullopt;
    }
    return static_cast<int>(n);
}

std::optional<int> memoryOfX(Interp& in, const QString& letter, const QString& proc) {
    return index(in, in.b.X(), kMaxJ, ErrKind::JEr, letter, proc);
}

QString noData(int n) { return "J" + QString::number(n) + QStringLiteral("にデータがない"); }

QString limitedFor(const Interp& in, int a, const QString& text) {
    return a >= 10 && text.size() > in.set.TxtEx ? text.left(in.set.TxtEx) : text;
}

void recall(Interp& in, double v) {
    in.pushY();
    in.b.X() = v;
    setLXTruncated(in, v);
    if (in.run.DLLSt == 1) in.b.DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
}

void appendDataLine(Interp& in, const QString& text) {
    ensureFits(in.host.dataText().size() + in.run.dataOverflow.size() + text.size() + 2);
    recordDataLine(in, text);
    in.host.letEventsRun();
}

}  // namespace zevra::strings
