/*
 * Carries out the commands that follow an "@", choosing by the letter at PgPt. Some show the split
 * digits or put a run value in X; the others turn X into text, which a following ' prints and a
 * following " appends to the data line. DLLSt equal to 1 marks an engine run, where the entry code
 * in DllCtl tells the engine how to go on.
 */
#include "interp/at_commands.h"

#include <cmath>
#include <cstdlib>

#include "common/numfmt.h"
#include "common/rounding.h"
#include "common/textconv.h"
#include "interp/functions.h"
#include "interp/interp.h"
#include "interp/output.h"
#include "interp/strings.h"
#include "interp/timefmt.h"

namespace zevra {

namespace {

const QString kProc = QStringLiteral("VBTr1");

// X with 18 significant digits from the decimal split LReg[2], [3], [4].
QString splitDigits(const Interp& in) {
    const int64_t lead = in.b.LReg[kro::kSplitLead];
    const int64_t next = in.b.LReg[kro::kSplitNext];
    // Either part can carry the sign, since a lead of 0 cannot show it.
    const QString sign = lead < 0 || next < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    const QString digits = QString::number(std::llabs(lead));
    // The lead is filled with zeros on the right and the next part on the left: lead 5, next 42
    // and exponent 0 give " 5.00000000000000042E0".
    const QString rest = digits.mid(1).leftJustified(8, '0');
    const QString tail = QString::number(std::llabs(next)).rightJustified(9, '0');
    return sign + digits[0] + "." + rest + tail + "E" + QString::number(in.b.LReg[kro::kSplitExp]);
}

void printText(Interp& in, const QString& text, int columnStep) {
    // PrntC runs with this step in place; the 4 set afterwards keeps a step of 2 from reaching
    // later prints.
    in.run.PrntPtX = columnStep;
    PrntC(in);
    in.host.picture().print(text);
    in.run.PrntPtX = 4;
}

// A value for X: the engine takes it with entry code 2, a host run pushes Y.
void setValue(Interp& in, double v) {
    if (in.run.DLLSt == 1)
        in.b.DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
    else
        in.pushY();
    // X is written last, so that pushY runs while X still holds the old value.
    in.b.X() = v;
}

// The text of "@A", "@U", "@b", "@h", "@d", "@t"; nothing after an error.
std::optional<QString> textOfX(Interp& in, QChar letter) {
    const double x = in.b.X();
    switch (letter.unicode()) {
        case 'A': {
            const double code = roundHalfEven(x);
            // Written as a negated range so that NaN is refused too. The message is returned as
            // ordinary text and the run goes on; 31.5 rounds to 32 and is accepted.
            if (!(code >= 32 && code <= 255)) return QStringLiteral("範囲外  20≦X≦FF [H]");
            return cp932Char(static_cast<int>(code));
        }
        case 'U': {
            const double code = roundHalfEven(x);
            if (!(code >= 32 && code <= 0xFFFF)) return QStringLiteral("範囲外  0020≦X≦FFFF [H]");
            return QString(QChar(static_cast<char16_t>(code)));
        }
        case 'b':
            // ABinTr takes its input from NmbrVal and leaves the digits in scratch.
            in.run.NmbrVal = x;
            if (!ABinTr(in)) return std::nullopt;
            return "[b]" + in.run.scratch;
        case 'h': {
            if (!inInt32(x)) {
                in.fail(QStringLiteral("X @h"), ErrKind::TmpMEr, kProc);
                return std::nullopt;
            }
            // The fraction is cut off, not rounded, and negatives show as two's complement: 255.9
            // gives FF, -1.5 gives FFFFFFFF. The range check above must come first, as converting
            // a larger double is undefined.
            const auto pattern = static_cast<uint32_t>(static_cast<int32_t>(std::trunc(x)));
            return "[H]" + QString::number(pattern, 16).toUpper();
        }
        case 'd': return PrntMDg(in, x);
        default: return PrntMTm(in, x);
    }
}

}  // namespace

void atCommand(Interp& in) {
    ++in.run.PgPt;
    VBTr1(in);
}

void VBTr1(Interp& in) {
    RunState& r = in.run;
    const QChar letter = in.at(r.PgPt);
    // Set before the letter is examined; "@S", "@W" and "@T" then replace it with kEntryNewX
    // through setValue.
    if (r.DLLSt == 1) in.b.DllCtl[kro::kCtlEntryCode] = kro::kEntryAfterAt;
    switch (letter.unicode()) {
        case '`':
            in.host.setLabel(2, splitDigits(in));
            in.host.letEventsRun();
            return;
        case '\'': printText(in, splitDigits(in), 2); return;
        case '"': strings::appendDataLine(in, splitDigits(in)); return;
        case 'D':
            // Outside an engine run the command is accepted and prints nothing.
            if (r.DLLSt == 1)
                printText(in, "KRO.DLL_Version " + fmtG(in.b.DllCtl[kro::kCtlVersion] / 10000.0) + "[" +
                                  QString::number(in.b.DllCtl[kro::kCtlBuild]) + "]", 4);
            return;
        case 'S': setValue(in, r.DLLSt); return;
        case 'W': setValue(in, in.set.WndSt); return;
        case 'T': setValue(in, r.DfTmHlt); return;
        case 'A': case 'U': case 'b': case 'h': case 'd': case 't': {
            const QChar output = in.next();
            if (output != QChar('\'') && output != QChar('"')) {
                in.fail(QStringLiteral("@") + letter + "_", ErrKind::ErMsg, kProc);
                return;
            }
            const auto text = textOfX(in, letter);
            if (!text) return;
            // PgPt takes in the output mark only once the text exists; a failed conversion has
            // returned before this step.
            ++r.PgPt;
            if (output == QChar('\''))
                printText(in, *text, 4);
            else
                strings::appendDataLine(in, *text);
            return;
        }
        default: in.fail(QStringLiteral("@_"), ErrKind::ErMsg, kProc); return;
    }
}

}  // namespace zevra
