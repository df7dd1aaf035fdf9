// The dispatch of FXPG: one case per command character, each calling the
// family that carries the command out.
#include "common/chars.h"
#include "common/cp932.h"
#include "common/rounding.h"
#include "interp/arith.h"
#include "interp/at_commands.h"
#include "interp/control.h"
#include "interp/flow.h"
#include "interp/functions.h"
#include "interp/graph.h"
#include "interp/interp.h"
#include "interp/literals.h"
#include "interp/memory.h"
#include "interp/output.h"
#include "interp/strings.h"
#include "interp/timer.h"
#include "interp/settings_command.h"

namespace zevra {

namespace {

// "c [hhll] (aa)   コードでない" for a character that is no command.
void notACommand(Interp& in) {
    // Builds the four-digit character code from two halves, each padded separately. A line feed
    // has high byte 0 and low byte A, which gives [000A].
    const QChar c = in.run.PgCh;
    const unsigned code = c.unicode();
    const unsigned high = code >> 8, low = code & 0xFF;
    const QString hh = high == 0 ? QStringLiteral("00") : QString::number(high, 16).toUpper();
    QString ll = QString::number(low, 16).toUpper();
    if (ll.size() == 1) ll.prepend('0');
    in.fail(QString(c) + " [" + hh + ll + "] (" + cp932Hex(c) + ")" + QStringLiteral("   コードでない"),
            ErrKind::ErMsg, "FXPG");
}

// Only records the failure and returns normally, so the caller has to test failed() before it goes
// on to read the next character.
void needsNext(Interp& in, const QString& text) {
    if (in.pastEnd(in.run.PgPt + 1)) in.fail(text, ErrKind::ErMsg, "FXPG");
}
}  // namespace

// Runs the command at PgCh in two stages. The characters in this switch are settled first; the
// others are offered to FX, and only when FXTr is 0 afterwards does dispatchSecond look at them. A
// character added here is therefore no longer seen by FX.
void Interp::dispatch() {
    const QChar c = run.PgCh;
    switch (c.unicode()) {
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            digitLiteral(*this);
            return;
        case '.': fractionLiteral(*this); return;
        case ':': label(*this); return;
        case 'G': case 'C': Cnt1(*this); return;
        case 'L': CntL(*this); return;
        case 'Z': case 'z': CntZ(*this); return;
        case 'R': Rtn(*this); return;
        case '-':
            // A minus directly before a digit belongs to the number, so "-5" is a literal. Before
            // anything else, even a space, it is the subtraction command.
            if (isDigit(next())) {
                digitLiteral(*this);
                return;
            }
            F4Tr(*this);
            return;
        case '+': case '*': case '/': case '=': F4Tr(*this); return;
        case 'N': case 'n': case 'M': case 'm': case 'X': case 'x': Mmry(*this); return;
        case '[': case '(': case ']': case ')': Cnt4(*this); return;
        case '_': return;  // no function letter: the blank command
        default: break;
    }
    FX(*this);
    if (run.FXTr == 0) dispatchSecond();
}

void Interp::dispatchSecond() {
    const QChar c = run.PgCh;
    switch (c.unicode()) {
        case 'g': GrphTr(*this); return;
        case '`': showX(*this); return;
        case '"': recordX(*this); return;
        // One letter serves two families, told apart by the next character. Hexadecimal digits
        // must be upper case, so "hc" selects a hyperbolic function while "hC" starts a number.
        case 'h': {
            const QChar n = next();
            if (n == 's' || n == 'c' || n == 't' || n == 'a') {
                // HyprFn is called with the position and PgCh already on the function letter,
                // whereas hexLiteral is called with both still on the "h".
                ++run.PgPt;
                run.PgCh = n;
                HyprFn(*this);
            } else if (isDigit(n) || (n >= QChar('A') && n <= QChar('F'))) {
                hexLiteral(*this);
            } else {
                fail("h_", ErrKind::ErMsg, "FXPG");
            }
            return;
        }
        case 'b': binaryLiteral(*this); return;
        case 'T': TimerTr(*this); return;
        case 'J': JShwTr(*this); return;
        case 'j': jRcTr(*this); return;
        case ';': {
            // Skip to the first line feed that follows a carriage return.
            const int cr = run.PgTxt.indexOf(QStringLiteral("\r\n"), run.PgPt);
            // Program positions count from 1 but indexOf counts from 0, so searching from PgPt
            // starts just behind the semicolon. For "; a" at position 1, the carriage return has
            // index 3 and PgPt becomes 5, the position of the line feed. Without a further line
            // end the rest of the program is skipped.
            run.PgPt = cr < 0 ? run.PgLen : cr + 2;
            return;
        }
        case 'P': PrntTr(*this); return;
        case '%':
            if (next() == 'G') return;  // "%G": the "G" is the next command
            CntrlTr(*this);
            return;
        case '#':
            // The command needs five more characters after the "#"; this is tested before
            // settingCommand reads them.
            if (pastEnd(run.PgPt + 5)) {
                fail("#_", ErrKind::ErMsg, "FXPG");
                return;
            }
            // X must fit a 32-bit integer before settingCommand runs; otherwise the command fails
            // here.
            if (!inInt32(b.X())) {
                fail("#", ErrKind::TmpMEr, "FXPG");
                return;
            }
            settingCommand(*this);
            return;
        case 'V': fail(QStringLiteral("V   DLLのとき有効"), ErrKind::ErMsg, "FXPG"); return;
        case 'u': fail(QStringLiteral("u   DLLのとき有効"), ErrKind::ErMsg, "FXPG"); return;
        case 'U': URc(*this); return;
        case '@':
            needsNext(*this, "@_");
            if (!failed()) atCommand(*this);
            return;
        case '$':
            needsNext(*this, "$_");
            if (!failed()) DateTr(*this);
            return;
        case ',':
            // The halt is only noted here, in the control word and in HLTON; this case does not
            // stop anything itself.
            b.DllCtl[kro::kCtlStopWord] = 82;
            run.HLTON = Halt::VBCode;
            return;
        case 'E':
            run.EEnd = 1;
            // The end position is stored before PgEndTr is called, while PgPt still points at the
            // "E".
            run.EndPt = run.PgPt;
            PgEndTr();
            return;
        case '_': return;
        case '\'': printXTwoColumns(*this); return;
        default: notACommand(*this); return;
    }
}

}  // namespace zevra
