// The "J" commands: show, compare, search, cut, split and convert the string
// memory Ja named by X, with results in X or in other memories.
#include <cmath>
#include <vector>

#include "common/readers.h"
#include "common/rounding.h"
#include "common/textconv.h"
#include "interp/interp.h"
#include "interp/output.h"
#include "interp/paging.h"
#include "interp/strings.h"

namespace zevra {

using namespace strings;

namespace {

const QString kProc = QStringLiteral("JShwTr");
const QString kSplitProc = QStringLiteral("JJRc");
const QString kNumbersProc = QStringLiteral("JURc");
const QString kBadStart = QStringLiteral("JS  スタート位置が不正");
const QString kSplitOrder = QStringLiteral("JJ  スタートメモリ ＞ 終了メモリ");
const QString kNumbersOrder = QStringLiteral("JU  スタートメモリ ＞ 終了メモリ");

// An empty Ja only shows the note for these commands.
void noteIfEmpty(Interp& in, int a) {
    if (in.b.JMem[a].isEmpty()) in.host.setLabel(2, noData(a));
}

bool needData(Interp& in, int n, const QString& proc = kProc) {
    if (!in.b.JMem[n].isEmpty()) return true;
    in.fail(noData(n), ErrKind::ErMsg, proc);
    return false;
}

// A J memory number as operand; `n` underscores name its place.
std::optional<int> jOperand(Interp& in, Ends ends, const QString& cmd, int n, const QString& letter = "J",
                            const QString& proc = kProc) {
    const auto v = operand(in, ends, cmd + QString(n, '_'), letter, proc);
    if (!v) return std::nullopt;
    return index(in, *v, kMaxJ, ErrKind::JEr, letter, proc);
}

// Occurrences of `what` in `text`, counted without overlap.
int countOf(const QString& text, const QString& what, Qt::CaseSensitivity cs) {
    int n = 0;
    for (qsizetype at = text.indexOf(what, 0, cs); at >= 0; at = text.indexOf(what, at + what.size(), cs)) ++n;
    return n;
}

// `text` with every `what` (not empty) replaced by `with`, scanning from the
// start without overlaps. Built in one pass, so the time stays proportional
// to the lengths however much the text grows; fault 7 beyond the cap.
QString replacedAll(const QString& text, const QString& what, const QString& with, Qt::CaseSensitivity cs) {
    std::vector<qsizetype> hits;
    for (qsizetype at = text.indexOf(what, 0, cs); at >= 0; at = text.indexOf(what, at + what.size(), cs))
        hits.push_back(at);
    ensureFits(text.size() + static_cast<qsizetype>(hits.size()) * (with.size() - what.size()));
    QString result;
    result.reserve(text.size() + static_cast<qsizetype>(hits.size()) * (with.size() - what.size()));
    qsizetype from = 0;
    for (const qsizetype at : hits) {
        result.append(QStringView(text).mid(from, at - from));
        result.append(with);
        from = at + what.size();
    }
    result.append(QStringView(text).mid(from));
    return result;
}

// Splits a text into tokens at a separator, scanning from its start; the
// position moves past each separator, so consecutive separators give empty
// tokens and a separator at the very end gives none after it.
class Tokenizer {
public:
    Tokenizer(const QString& text, QChar separator, bool skipLineEnds, bool stripLineEnds)
        : text_(text), separator_(separator), skipLineEnds_(skipLineEnds), stripLineEnds_(stripLineEnds) {}

    bool next(QString& token) {
        if (!hasMore()) return false;
        const qsizetype sep = text_.indexOf(separator_, pos_);
        const qsizetype end = sep < 0 ? text_.size() : sep;
        token = text_.mid(pos_, end - pos_);
        pos_ = sep < 0 ? text_.size() : sep + 1;
        if (stripLineEnds_) token.remove(QChar('\r')).remove(QChar('\n'));
        return true;
    }

    bool hasMore() {
        if (skipLineEnds_)
            while (pos_ < text_.size() && (text_[pos_] == QChar('\r') || text_[pos_] == QChar('\n'))) ++pos_;
        return pos_ < text_.size();
    }

private:
    const QString& text_;
    QChar separator_;
    bool skipLineEnds_, stripLineEnds_;
    qsizetype pos_ = 0;
};

// Stores tokens from the k-th on into memories s..e through `store`. X is
// 0 when memory e was filled, else the number of the last memory filled
// (s - 1 when the text ran out before the k-th token).
template <typename Store>
void distribute(Interp& in, Tokenizer& tokens, double k, int s, int e, Store store) {
    in.pushY();
    in.b.X() = 0;
    in.b.LX() = 0;
    QString token;
    double count = 0;
    int memory = s;
    while (tokens.next(token)) {
        if (++count < k) continue;
        store(memory, token);
        if (in.failed()) return;
        if (!tokens.hasMore()) {
            in.b.X() = memory;
            in.b.LX() = memory;
            return;
        }
        if (memory == e) return;
        ++memory;
    }
    in.b.X() = s - 1;
    in.b.LX() = s - 1;
}

void JJRc(Interp& in, int a) {
    RunState& r = in.run;
    const QChar mode = in.at(++r.PgPt);
    QChar separator;
    bool skip = false, strip = false;
    switch (mode.unicode()) {
        case 's': separator = ' '; break;
        case 'S': separator = ' '; skip = true; break;
        case 'c': separator = ','; break;
        case 'C': separator = ','; skip = true; break;
        case 'L': separator = '\r'; strip = true; break;
        default:
            in.fail(QStringLiteral("JJ_  (") + mode + ")", ErrKind::ErMsg, kSplitProc);
            return;
    }
    const QString cmd = QStringLiteral("JJ") + mode;
    const auto k = operand(in, Ends::Comma, cmd + "_", "JJ", kSplitProc);
    if (!k) return;
    const auto s = jOperand(in, Ends::Comma, cmd, 2, "JJ", kSplitProc);
    if (!s) return;
    const auto e = jOperand(in, Ends::Space, cmd, 3, "JJ", kSplitProc);
    if (!e) return;
    if (*e < *s) {
        in.fail(kSplitOrder, ErrKind::ErMsg, kSplitProc);
        return;
    }
    if (!needData(in, a, kSplitProc)) return;
    const QString text = in.b.JMem[a];  // a may be among s..e
    Tokenizer tokens(text, separator, skip, strip);
    distribute(in, tokens, *k, *s, *e, [&](int m, const QString& t) { in.b.JMem[m] = t; });
    if (in.run.DLLSt == 1) in.b.DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
}

void JURc(Interp& in, int a) {
    RunState& r = in.run;
    const QChar mode = in.at(++r.PgPt);
    if (mode != 'S' && mode != 'C') {
        in.fail(QStringLiteral("JU_  (") + mode + ")", ErrKind::ErMsg, kNumbersProc);
        return;
    }
    const QChar target = in.at(++r.PgPt);
    if (target != 'M' && target != 'N') {
        in.fail(QStringLiteral("J") + mode + "_  (" + target + ")", ErrKind::ErMsg, kNumbersProc);
        return;
    }
    const QString cmd = QStringLiteral("Ju") + mode + target;
    const bool toM = target == 'M';
    const int max = toM ? kro::kMaxM : kro::kMaxN;
    const ErrKind kind = toM ? ErrKind::MEr : ErrKind::NEr;
    const auto k = operand(in, Ends::Comma, cmd + "_", "JU", kNumbersProc);
    if (!k) return;
    const auto sv = operand(in, Ends::Comma, cmd + "__", "JU", kNumbersProc);
    if (!sv) return;
    const auto s = index(in, *sv, max, kind, "JU", kNumbersProc);
    if (!s) return;
    const auto ev = operand(in, Ends::Space, cmd + "___", "JU", kNumbersProc);
    if (!ev) return;
    const auto e = index(in, *ev, max, kind, "JU", kNumbersProc);
    if (!e) return;
    if (*e < *s) {
        in.fail(kNumbersOrder, ErrKind::ErMsg, kNumbersProc);
        return;
    }
    if (!needData(in, a, kNumbersProc)) return;
    Tokenizer tokens(in.b.JMem[a], mode == 'S' ? QChar(' ') : QChar(','), true, false);
    distribute(in, tokens, *k, *s, *e, [&](int m, const QString& t) {
        const double v = leadingNumber(t);
        if (toM) {
            const double n = roundHalfEven(v);
            if (!inInt32(n)) throwFault(6);
            in.b.MMem[m] = static_cast<int32_t>(n);
        } else {
            if (!std::isfinite(v)) throwFault(6);
            in.b.NMem[m] = v;
        }
    });
    if (in.run.DLLSt == 1) in.b.DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
}

// "JS"b,c[,d]: the part of Jb from character c, d characters long.
void cut(Interp& in, int a) {
    const auto b = jOperand(in, Ends::Comma, "JS", 1);
    if (!b) return;
    const auto c = operand(in, Ends::SpaceOrComma, "JS__", "J", kProc);
    if (!c) return;
    std::optional<double> d;
    if (in.at(in.run.PgPt) == QChar(',')) {
        d = operand(in, Ends::Space, "JS___", "J", kProc);
        if (!d) return;
    }
    if (!needData(in, *b, kProc)) return;
    const QString& source = in.b.JMem[*b];
    const double length = static_cast<double>(source.size());
    const double start = std::max(1.0, roundHalfEven(*c));
    if (start > length) {
        in.fail(kBadStart, ErrKind::ErMsg, kProc);
        return;
    }
    const double count = d ? roundHalfEven(*d) : 0;
    const auto from = static_cast<qsizetype>(start) - 1;
    if (count < 1 || start + count - 1 > length)
        in.b.JMem[a] = source.mid(from);
    else
        in.b.JMem[a] = source.mid(from, static_cast<qsizetype>(count));
}

// "JR"b,c,d / "Jr"b,c,d: Jb with every Jc replaced by Jd.
void replace(Interp& in, int a, QChar sub) {
    const QString cmd = QStringLiteral("J") + sub;
    const auto b = jOperand(in, Ends::Comma, cmd, 1);
    if (!b) return;
    const auto c = jOperand(in, Ends::Comma, cmd, 2);
    if (!c) return;
    const auto d = jOperand(in, Ends::Space, cmd, 3);
    if (!d) return;
    if (!needData(in, *b) || !needData(in, *c)) return;
    const auto cs = sub == 'R' ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString& source = in.b.JMem[*b];
    const QString& what = in.b.JMem[*c];
    const QString& with = in.b.JMem[*d];
    in.b.JMem[a] = replacedAll(source, what, with, cs);
}

// "JM"b and "JN"b: Ja read as a number into M b or N b.
void toMemory(Interp& in, int a, bool toM) {
    const QString cmd = toM ? QStringLiteral("JM_") : QStringLiteral("JN_");
    const auto v = operand(in, Ends::Space, cmd, "J", kProc);
    if (!v) return;
    const auto b = toM ? index(in, *v, kro::kMaxM, ErrKind::MEr, "J", kProc) : index(in, *v, kro::kMaxN, ErrKind::NEr, "J", kProc);
    if (!b || !needData(in, a)) return;
    const NumberRead n = CmNTr(in.b.JMem[a]);
    if (!n.ok) {
        in.fail(n.error, ErrKind::ErMsg, "CmNTr");
        return;
    }
    if (!std::isfinite(n.value)) throwFault(6);
    if (toM) {
        const double m = roundHalfEven(n.value);
        if (!inInt32(m)) {
            in.fail("JM", ErrKind::TmpMEr, kProc);
            return;
        }
        in.b.MMem[*b] = static_cast<int32_t>(m);
    } else {
        in.b.NMem[*b] = n.value;
    }
}

// "J#"b and "J&"b: Ja into text memory TxtM b (1..3), replacing or appending.
void toTextMemory(Interp& in, int a, QChar sub) {
    const QString error = QStringLiteral("J") + sub + "_";
    const auto v = operand(in, Ends::Space, error, "J", kProc);
    if (!v) return;
    const double n = roundHalfEven(*v);
    if (!(n >= 1 && n <= 3)) {
        in.fail(error, ErrKind::ErMsg, kProc);
        return;
    }
    const int b = static_cast<int>(n);
    noteIfEmpty(in, a);
    TextMemory& m = in.TxtM[b];
    if (sub == '#') {
        m.text = in.b.JMem[a];
        m.name = "M" + QString::number(b) + "MJ.TXT";
    } else {
        ensureFits(m.text.size() + in.b.JMem[a].size());
        m.text += in.b.JMem[a];
    }
}

}  // namespace

void JShwTr(Interp& in) {
    RunState& r = in.run;
    const auto a = memoryOfX(in, "J", kProc);
    if (!a) return;
    const QChar sub = in.at(++r.PgPt);
    const QString& ja = in.b.JMem[*a];
    switch (sub.unicode()) {
        case '\'':
            r.PrntPtX = 4;
            PrntC(in);
            in.host.picture().print(ja);
            return;
        case '"': appendDataLine(in, ja); return;
        case '`':
            in.host.setLabel(2, ja);
            in.host.letEventsRun();
            return;
        case 'A':
            if (needData(in, *a)) recall(in, cp932Code(ja[0]));
            return;
        case 'U':
            if (needData(in, *a)) recall(in, ja[0].unicode());
            return;
        case 'B':
            noteIfEmpty(in, *a);
            recall(in, cp932Length(ja));
            return;
        case 'C':
            if (in.next() == QChar('b')) {
                ++r.PgPt;
                in.host.setClipboardText(ja);
                return;
            }
            noteIfEmpty(in, *a);
            recall(in, static_cast<double>(ja.size()));
            return;
        case 'D':
            noteIfEmpty(in, *a);
            DTxt32Rc(in, ja);
            r.dataName = "J" + QString::number(*a) + ".TXT";
            return;
        case 'E': case 'e': {
            const auto b = jOperand(in, Ends::Space, QStringLiteral("J") + sub, 1);
            if (!b) return;
            noteIfEmpty(in, *a);
            const auto cs = sub == 'E' ? Qt::CaseInsensitive : Qt::CaseSensitive;
            recall(in, QString::compare(in.b.JMem[*a], in.b.JMem[*b], cs) == 0 ? 0 : 1);
            return;
        }
        case 'L':
            noteIfEmpty(in, *a);
            recall(in, countOf(ja, QStringLiteral("\r\n"), Qt::CaseSensitive));
            return;
        case 'F': case 'f': case 'P': case 'p': {
            const auto b = jOperand(in, Ends::Space, QStringLiteral("J") + sub, 1);
            if (!b || !needData(in, *a) || !needData(in, *b)) return;
            const auto cs = sub == 'F' || sub == 'P' ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const QString& jb = in.b.JMem[*b];
            if (sub == 'F' || sub == 'f')
                recall(in, countOf(in.b.JMem[*a], jb, cs));
            else
                recall(in, static_cast<double>(in.b.JMem[*a].indexOf(jb, 0, cs) + 1));
            return;
        }
        case 'R': case 'r': replace(in, *a, sub); return;
        case 'S': cut(in, *a); return;
        case 'M': toMemory(in, *a, true); return;
        case 'N': toMemory(in, *a, false); return;
        case '#': case '&': toTextMemory(in, *a, sub); return;
        case 'J': JJRc(in, *a); return;
        case 'u': JURc(in, *a); return;
        default: in.fail(QStringLiteral("J_ "), ErrKind::ErMsg, kProc); return;
    }
}

}  // namespace zevra
