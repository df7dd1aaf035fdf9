// The "j" commands: record a text into the string memory Ja named by X:
// literal text, other memories, numbers as text, character codes, the
// clipboard, the data text box and the text memories.
#include <cmath>

#include "common/numfmt.h"
#include "common/readers.h"
#include "common/rounding.h"
#include "common/textconv.h"
#include "interp/functions.h"
#include "interp/interp.h"
#include "interp/strings.h"
#include "interp/timefmt.h"

namespace zevra {

using namespace strings;

namespace {

const QString kProc = QStringLiteral("jRcTr");

// The text replaces Ja, or is appended to it when "+" follows the command.
void record(Interp& in, int a, const QString& text) {
    if (in.next() == QChar('+')) {
        ++in.run.PgPt;
        ensureFits(in.b.JMem[a].size() + text.size());
        in.b.JMem[a] += text;
    } else {
        in.b.JMem[a] = text;
    }
}

std::optional<int> jOperand(Interp& in, Ends ends, const QString& errorText) {
    const auto v = operand(in, ends, errorText, "j", kProc);
    if (!v) return std::nullopt;
    return index(in, *v, kMaxJ, ErrKind::JEr, "j", kProc);
}

std::optional<int> nOperand(Interp& in, QChar sub) {
    const auto v = operand(in, Ends::Space, QStringLiteral("j") + sub + "_", "j", kProc);
    if (!v) return std::nullopt;
    return index(in, *v, kro::kMaxN, ErrKind::NEr, "j", kProc);
}

// A reader's result: its error, or its note for status line 4.
bool accept(Interp& in, const TokenRead& t) {
    in.run.PgPt = t.pos1 > in.run.PgLen ? in.run.PgLen : t.pos1;
    if (!t.ok) {
        in.fail(t.error, ErrKind::ErMsg, t.proc);
        return false;
    }
    if (!t.note.isEmpty()) in.host.setLabel(4, t.note);
    return true;
}

// "j+"b,c[,d[,e]]
void join(Interp& in, int a) {
    const auto b = jOperand(in, Ends::Comma, QStringLiteral("j+_ "));
    if (!b) return;
    std::vector<int> parts{*b};
    const QString errors[] = {QStringLiteral("j+__ "), QStringLiteral("j+___ "), QStringLiteral("j+____ ")};
    for (int i = 0; i < 3; ++i) {
        const auto n = jOperand(in, i < 2 ? Ends::SpaceOrComma : Ends::Space, errors[i]);
        if (!n) return;
        parts.push_back(*n);
        if (in.at(in.run.PgPt) != QChar(',')) break;
    }
    qsizetype length = 0;
    for (int p : parts) length += in.b.JMem[p].size();
    ensureFits(length);
    QString text;
    text.reserve(length);
    for (int p : parts) text += in.b.JMem[p];
    in.b.JMem[a] = limitedFor(in, a, text);
}

// "jA", "ja", "jU", "ju": codes of Jb and back; an empty Jb leaves Ja alone.
void codes(Interp& in, int a, QChar sub) {
    const auto b = jOperand(in, Ends::Space, QStringLiteral("j") + sub + "_");
    if (!b) return;
    const QString& jb = in.b.JMem[*b];
    if (jb.isEmpty()) {
        in.host.setLabel(2, noData(*b));
        return;
    }
    switch (sub.unicode()) {
        case 'A': ensureFits(jb.size() * 4); in.b.JMem[a] = cp932HexCodes(jb); return;
        case 'a': in.b.JMem[a] = fromCp932HexCodes(jb); return;
        case 'U': ensureFits(jb.size() * 4); in.b.JMem[a] = utf16HexCodes(jb); return;
        default: in.b.JMem[a] = fromUtf16HexCodes(jb); return;
    }
}

// "jB", "jW", "jK", "jH", "jJ", "jj", "jO": Jb converted.
void converted(Interp& in, int a, QChar sub) {
    const auto b = jOperand(in, Ends::Space, QStringLiteral("j") + sub + "_");
    if (!b) return;
    const QString& jb = in.b.JMem[*b];
    switch (sub.unicode()) {
        case 'B': in.b.JMem[a] = toHalfWidth(jb); return;
        case 'W': in.b.JMem[a] = toFullWidth(jb); return;
        case 'K': in.b.JMem[a] = hiraganaToKatakana(jb); return;
        case 'H': in.b.JMem[a] = katakanaToHiragana(jb); return;
        case 'J': in.b.JMem[a] = toUpperCase(jb); return;
        case 'j': in.b.JMem[a] = toLowerCase(jb); return;
        default: in.b.JMem[a] = toWordCapitals(jb); return;
    }
}

// "jM", "jN", "jb", "jd", "jh", "jt": a memory value as text.
void numberText(Interp& in, int a, QChar sub) {
    if (sub == 'M') {
        const auto v = operand(in, Ends::Space, QStringLiteral("jM_"), "j", kProc);
        if (!v) return;
        const auto m = index(in, *v, kro::kMaxM, ErrKind::MEr, "j", kProc);
        if (m) in.b.JMem[a] = QString::number(in.b.MMem[*m]);
        return;
    }
    const auto n = nOperand(in, sub);
    if (!n) return;
    const double v = in.b.NMem[*n];
    switch (sub.unicode()) {
        case 'N': in.b.JMem[a] = fmtG(v); return;
        case 'b':
            in.run.NmbrVal = v;
            if (ABinTr(in)) in.b.JMem[a] = in.run.scratch;
            return;
        case 'd': in.b.JMem[a] = PrntMDg(in, v); return;
        case 't': in.b.JMem[a] = PrntMTm(in, v); return;
        default: {
            const double r = roundHalfEven(v);
            if (!inInt32(r)) throwFault(6);
            const auto pattern = static_cast<uint32_t>(static_cast<int32_t>(r));
            in.b.JMem[a] = QString::number(pattern, 16).toUpper();
            return;
        }
    }
}

// "j#"b, "j&"b: text memory TxtM b (0..3).
void fromTextMemory(Interp& in, int a, QChar sub) {
    const QString error = QStringLiteral("j") + sub + "_";
    const auto v = operand(in, Ends::Space, error, "j", kProc);
    if (!v) return;
    const double n = roundHalfEven(*v);
    if (!(n >= 0 && n <= 3)) {
        in.fail(error, ErrKind::ErMsg, kProc);
        return;
    }
    const int b = static_cast<int>(n);
    const QString& text = in.TxtM[b].text;
    if (text.isEmpty()) in.host.setLabel(2, "TxtM" + QString::number(b) + QStringLiteral("にデータがない"));
    if (sub == '#') {
        in.b.JMem[a] = limitedFor(in, a, text);
    } else {
        ensureFits(in.b.JMem[a].size() + text.size());
        in.b.JMem[a] = limitedFor(in, a, in.b.JMem[a] + text);
    }
}

}  // namespace

void jRcTr(Interp& in) {
    RunState& r = in.run;
    const auto a = memoryOfX(in, "j", kProc);
    if (!a) return;
    const QChar sub = in.at(++r.PgPt);
    switch (sub.unicode()) {
        case ';': {
            const TokenRead t = ChrTrL(r.PgTxt, r.PgPt, 1, EndMode::E);
            if (accept(in, t)) in.b.JMem[*a] = t.token;
            return;
        }
        case '[': {
            const TokenRead t = ChrTr1(r.PgTxt, r.PgPt, 1, false, ']', LineEndMode::N, EndMode::E);
            if (accept(in, t)) record(in, *a, t.token);
            return;
        }
        case ']': record(in, *a, QStringLiteral("]")); return;
        case 'L': record(in, *a, QStringLiteral("\n")); return;
        case 'R':
            if (in.next() == QChar('L')) {
                ++r.PgPt;
                record(in, *a, QStringLiteral("\r\n"));
            } else {
                record(in, *a, QStringLiteral("\r"));
            }
            return;
        case 'S':
            if (in.next() == QChar('J')) {
                ++r.PgPt;
                record(in, *a, QStringLiteral("　"));
            } else if (in.next() == QChar('c')) {
                ++r.PgPt;
                record(in, *a, QStringLiteral(";"));
            } else {
                record(in, *a, QStringLiteral(" "));
            }
            return;
        case 'T': record(in, *a, QStringLiteral("\t")); return;
        case 'Z': in.b.JMem[*a].clear(); return;
        case 'D': {
            const QString data = in.host.dataText() + r.dataOverflow;
            record(in, *a, data);
            in.b.JMem[*a] = limitedFor(in, *a, in.b.JMem[*a]);
            return;
        }
        case 'C':
            if (in.next() != QChar('b')) {
                in.fail(QStringLiteral("jC_ "), ErrKind::ErMsg, kProc);
                return;
            }
            ++r.PgPt;
            record(in, *a, in.host.clipboardText());
            in.b.JMem[*a] = limitedFor(in, *a, in.b.JMem[*a]);
            return;
        case '=': {
            const auto b = jOperand(in, Ends::Space, QStringLiteral("j=_"));
            if (b) in.b.JMem[*a] = limitedFor(in, *a, in.b.JMem[*b]);
            return;
        }
        case '+': join(in, *a); return;
        case 'M': case 'N': case 'b': case 'd': case 'h': case 't': numberText(in, *a, sub); return;
        case 'A': case 'a': case 'U': case 'u': codes(in, *a, sub); return;
        case 'B': case 'W': case 'K': case 'H': case 'J': case 'j': case 'O': converted(in, *a, sub); return;
        case '#': case '&': fromTextMemory(in, *a, sub); return;
        default: in.fail(QStringLiteral("j_ "), ErrKind::ErMsg, kProc); return;
    }
}

}  // namespace zevra
